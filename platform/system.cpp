/*
 * Puts small services of the system behind one interface. Two pieces of state live as
 * function-local statics, made at first use: the random generator and the parameter list. RandSeed
 * is the one place that reseeds, and both Randomize functions go through it, so the remembered
 * seed matches the engine's; without a call the seed is 0. SetCommandLine must run before
 * Parameters or ParamStr, which otherwise see an empty list. Neither state has a lock.
 */
#include "platform/system.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
extern char** environ;
#endif

namespace platform {

namespace {
#ifndef _WIN32
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}
#endif

struct Generator {
  std::uint32_t seed = 0;
  std::mt19937 engine{0};
};
Generator& Gen() {
  static Generator g;
  return g;
}

std::vector<std::string>& Params() {
  static std::vector<std::string> params;
  return params;
}
}  // namespace

std::string GetEnvAnyCase(std::string_view name) {
#ifdef _WIN32
  // The Windows environment is matched in any case by the system itself.
  std::string n(name);
  DWORD size = GetEnvironmentVariableA(n.c_str(), nullptr, 0);
  if (size == 0) return {};
  // The first call counts the closing zero and the second does not, so the resize below drops it:
  // for the value "abc" they return 4, then 3.
  std::string value(size, '\0');
  DWORD got = GetEnvironmentVariableA(n.c_str(), value.data(), size);
  value.resize(got);
  return value;
#else
  const char* exact = std::getenv(std::string(name).c_str());
  if (exact != nullptr) return exact;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string_view entry(*e);
    std::size_t eq = entry.find('=');
    if (eq != std::string_view::npos && SameIgnoringCase(entry.substr(0, eq), name))
      return std::string(entry.substr(eq + 1));
  }
  return {};
#endif
}

std::uint32_t TickCountMs() {
#ifdef _WIN32
  return GetTickCount();
#else
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
#endif
}

std::int64_t ClockSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

void RandSeed(std::uint32_t seed) {
  Gen().seed = seed;
  Gen().engine.seed(seed);
}

std::uint32_t CurrentRandSeed() {
  return Gen().seed;
}

std::int32_t Random(std::int32_t n) {
  if (n <= 0) return 0;
  std::uint64_t r = static_cast<std::uint32_t>(Gen().engine());
  // Scales the 32-bit draw to the range by taking the product's high part: for n = 6 a draw of
  // 2147483648 gives 3 and the largest, 4294967295, gives 5, so n itself is never reached.
  return static_cast<std::int32_t>((r * static_cast<std::uint64_t>(n)) >> 32);
}

void RandomizeFromTick() {
  RandSeed(TickCountMs());
}
void RandomizeFromSeconds() {
  RandSeed(static_cast<std::uint32_t>(ClockSeconds()));
}

bool ParseInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Checked after each digit so that v cannot overflow however long the text is. The bound is
    // one above the largest positive number to let -2147483648 through; without the minus sign
    // that number fails below.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

void SetCommandLine(int argc, char** argv) {
  // A second call replaces the list instead of adding to it.
  Params().clear();
  for (int i = 1; i < argc; ++i) Params().emplace_back(argv[i]);
}

const std::vector<std::string>& Parameters() {
  return Params();
}

std::string ParamStr(std::size_t i) {
  if (i == 0 || i > Params().size()) return {};
  return Params()[i - 1];
}

}  // namespace platform
