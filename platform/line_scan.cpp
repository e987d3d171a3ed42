#include "platform/line_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

// The vector variants need the compiler's per-function target attributes and its
// processor test; the Windows builds keep to the portable variants.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define PERNOVAL_LINE_SCAN_X86 1
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr char kCtrlZ = 26;

bool EndsLine(char c, bool ctrl_z_ends_file) {
  return c == '\n' || c == '\r' || (c == kCtrlZ && ctrl_z_ends_file);
}

std::size_t FindPlain(const char* p, std::size_t n, bool ctrl_z_ends_file) {
  for (std::size_t i = 0; i < n; ++i)
    if (EndsLine(p[i], ctrl_z_ends_file)) return i;
  return n;
}

// Sixteen bytes at a time with SSE2 (part of every x86-64), else eight at a time in a
// 64-bit word on a little-endian machine, the rest byte by byte.
std::size_t FindPortable(const char* p, std::size_t n, bool ctrl_z_ends_file) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i z = _mm_set1_epi8(ctrl_z_ends_file ? kCtrlZ : '\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                     _mm_cmpeq_epi8(v, z));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#else
  if constexpr (std::endian::native == std::endian::little) {
    // zero_bytes marks the zero bytes of a word by their high bits (marks above the first
    // zero byte may be wrong, the lowest one is right); w ^ (c in every byte) has a zero
    // byte where w holds c.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighBits; };
    const std::uint64_t z = kOnes * static_cast<unsigned char>(ctrl_z_ends_file ? kCtrlZ : '\n');
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      const std::uint64_t mask =
          zero_bytes(w ^ (kOnes * '\n')) | zero_bytes(w ^ (kOnes * '\r')) | zero_bytes(w ^ z);
      if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask) / 8);
    }
  }
#endif
  return i + FindPlain(p + i, n - i, ctrl_z_ends_file);
}

#if PERNOVAL_LINE_SCAN_X86
// The line-end bytes among 32 at `at`, one bit each.
__attribute__((target("avx2"))) inline std::uint32_t Avx2Hits(const char* at, __m256i z) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i hit = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')),
                                                      _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))),
                                      _mm256_cmpeq_epi8(v, z));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(hit));
}

// 32 bytes at a time, 64 per round while far from the end.
__attribute__((target("avx2"))) std::size_t FindAvx2(const char* p, std::size_t n,
                                                     bool ctrl_z_ends_file) {
  const __m256i z = _mm256_set1_epi8(ctrl_z_ends_file ? kCtrlZ : '\n');
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const std::uint64_t mask = (std::uint64_t{Avx2Hits(p + i + 32, z)} << 32) | Avx2Hits(p + i, z);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
  for (; i + 32 <= n; i += 32) {
    const std::uint32_t mask = Avx2Hits(p + i, z);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return i + FindPortable(p + i, n - i, ctrl_z_ends_file);
}

// The line-end bytes among the 64 of v, one bit each.
__attribute__((target("avx512bw"))) inline std::uint64_t Avx512Hits(__m512i v, __m512i z) {
  return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n')) |
         _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')) | _mm512_cmpeq_epi8_mask(v, z);
}

// 64 bytes at a time; the last piece is read with a masked load, which touches no byte
// outside [p, p + n).
__attribute__((target("avx512bw,bmi2"))) std::size_t FindAvx512(const char* p, std::size_t n,
                                                                bool ctrl_z_ends_file) {
  const __m512i z = _mm512_set1_epi8(ctrl_z_ends_file ? kCtrlZ : '\n');
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const std::uint64_t mask = Avx512Hits(_mm512_loadu_si512(p + i), z);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
  if (i < n) {
    const __mmask64 valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(n - i));
    const std::uint64_t mask = Avx512Hits(_mm512_maskz_loadu_epi8(valid, p + i), z) & valid;
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return n;
}

bool RunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool RunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
}
#endif

LineEndFinder Choose() {
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx512()) return FindAvx512;
  if (RunsAvx2()) return FindAvx2;
#endif
  return FindPortable;
}

}  // namespace

LineEndFinder ChosenLineEndFinder() {
  static const LineEndFinder chosen = Choose();
  return chosen;
}

std::vector<LineEndFinderVariant> LineEndFinderVariants() {
  std::vector<LineEndFinderVariant> variants = {{"plain", FindPlain}, {"portable", FindPortable}};
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx2()) variants.push_back({"avx2", FindAvx2});
  if (RunsAvx512()) variants.push_back({"avx512bw", FindAvx512});
#endif
  return variants;
}

}  // namespace platform
