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

// The CR, LF, byte 26 and '#' bits of 64 bytes (bit 0 for the first byte).
struct EndBits {
  std::uint64_t cr, lf, ctrl_z, hash;
};

// The block loop of a sweep; `bits` gives the EndBits of the 64 bytes at a pointer.
template <class Bits>
inline LineSweep SweepBlocks(const char* data, std::size_t from, std::size_t stop,
                             bool ctrl_z_ends_file, Bits bits) {
  LineSweep sweep{from, 0, from, from, true};
  bool cr_before = false;  // the last byte of the block before is a CR
  std::size_t i = from;
  for (; i + 64 <= stop; i += 64) {
    const EndBits b = bits(data + i);
    if (ctrl_z_ends_file && b.ctrl_z != 0) break;
    // An LF right after a CR (also one at the end of the block before) ends no line.
    const std::uint64_t lone_lf = b.lf & ~((b.cr << 1) | (cr_before ? 1 : 0));
    // A CR whose next byte (maybe the first of the next block) is no LF.
    const std::uint64_t next_is_lf =
        (b.lf >> 1) | (data[i + 64] == '\n' ? std::uint64_t{1} << 63 : 0);
    if ((lone_lf | (b.cr & ~next_is_lf)) != 0) sweep.all_written = false;
    std::uint64_t ends = b.cr | lone_lf;  // one bit a line end
    cr_before = (b.cr >> 63) != 0;
    if (ends == 0) continue;
    // Where the line after the end at `bit` begins.
    auto after = [&](int bit) {
      const std::size_t at = i + static_cast<std::size_t>(bit);
      return at + 1 + ((b.cr >> bit & 1) != 0 && data[at + 1] == '\n' ? 1 : 0);
    };
    const int last = 63 - std::countl_zero(ends);
    ends &= ~(std::uint64_t{1} << last);
    sweep.lines += static_cast<std::uint64_t>(std::popcount(ends)) + 1;
    sweep.last_line_start = ends != 0 ? after(63 - std::countl_zero(ends)) : sweep.line_start;
    sweep.line_start = after(last);
  }
  sweep.end = i;
  return sweep;
}

LineSweep SweepPlain(const char* data, std::size_t from, std::size_t stop, bool ctrl_z_ends_file) {
  LineSweep sweep{from, 0, from, from, true};
  const std::size_t end = from + (stop - from) / 64 * 64;
  std::size_t i = from;
  for (; i < end; ++i) {
    if (ctrl_z_ends_file && data[i] == kCtrlZ) {
      // Not the block with byte 26, nor what comes after it.
      const std::size_t block = from + (i - from) / 64 * 64;
      return SweepPlain(data, from, block, ctrl_z_ends_file);
    }
  }
  for (i = from; i < end; ++i) {
    const char c = data[i];
    if (c != '\r' && c != '\n') continue;
    if (c == '\r' && data[i + 1] == '\n') {
      ++i;
    } else {
      sweep.all_written = false;
    }
    sweep.last_line_start = sweep.line_start;
    ++sweep.lines;
    sweep.line_start = i + 1;
  }
  sweep.end = end;
  return sweep;
}

// The block loop of a quote sweep; `bits` gives the EndBits of the 64 bytes at a pointer.
template <class Bits>
inline QuoteSweep SweepQuoteBlocks(const char* data, std::size_t from, std::size_t len,
                                   std::uint64_t max_quotes, bool ctrl_z_ends_file, Bits bits) {
  QuoteSweep sweep{from, 0, false, true};
  if (max_quotes == 0) return sweep;
  std::size_t quote_start = from;  // where the lines after the last separator line begin
  bool start_before = true;        // the block's first byte begins a line
  bool cr_before = false;          // the byte before the block is a CR
  bool in_separator = false;       // the line in progress begins with "###"
  // Two bytes beyond each block are read: the LF after a CR, and a "###" the block cuts.
  for (std::size_t b = from; b + 66 <= len; b += 64) {
    const EndBits e = bits(data + b);
    if (ctrl_z_ends_file && e.ctrl_z != 0) break;
    // The last byte of every line end: an LF, or a CR whose next byte is no LF.
    const std::uint64_t next_is_lf =
        (e.lf >> 1) | (data[b + 64] == '\n' ? std::uint64_t{1} << 63 : 0);
    const std::uint64_t ends = e.lf | (e.cr & ~next_is_lf);
    const std::uint64_t unwritten = ends & ~(e.lf & ((e.cr << 1) | (cr_before ? 1 : 0)));
    const std::uint64_t starts = (ends << 1) | (start_before ? 1 : 0);
    const auto hash_at = [&](std::size_t k) { return std::uint64_t{data[b + k] == '#'}; };
    const std::uint64_t hash1 = (e.hash >> 1) | hash_at(64) << 63;
    const std::uint64_t hash2 = (e.hash >> 2) | hash_at(64) << 62 | hash_at(65) << 63;
    const std::uint64_t separators = starts & e.hash & hash1 & hash2;
    // Each line that begins with "###" ends a quote at its own end; the line in progress
    // may be one that began in an earlier block.
    std::uint64_t done = 0;  // the bits up to the end of the last such line passed here
    for (;;) {
      std::uint64_t looked_at = ~std::uint64_t{0};  // where that line's end may lie
      if (!in_separator) {
        const std::uint64_t next_separators = separators & ~done;
        if (next_separators == 0) break;
        looked_at <<= std::countr_zero(next_separators);
      }
      const std::uint64_t separator_ends = ends & looked_at;
      if (separator_ends == 0) {
        in_separator = true;  // it goes on beyond the block
        break;
      }
      const int end = std::countr_zero(separator_ends);
      done = end == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << end) - 1;
      in_separator = false;
      sweep.next = quote_start = b + static_cast<std::size_t>(end) + 1;
      if (++sweep.quotes == max_quotes) {
        if ((unwritten & done) != 0) sweep.all_written = false;
        return sweep;
      }
    }
    if (unwritten != 0) sweep.all_written = false;
    if (ends != 0) sweep.next = b + static_cast<std::size_t>(63 - std::countl_zero(ends)) + 1;
    start_before = (ends >> 63) != 0;
    cr_before = (e.cr >> 63) != 0;
  }
  sweep.open = sweep.next > quote_start;
  return sweep;
}

QuoteSweep SweepQuotePlain(const char* data, std::size_t from, std::size_t len,
                           std::uint64_t max_quotes, bool ctrl_z_ends_file) {
  QuoteSweep sweep{from, 0, false, true};
  // The blocks that may be swept: up to the first one holding byte 26.
  std::size_t limit = from;
  while (limit + 66 <= len && !(ctrl_z_ends_file && std::memchr(data + limit, kCtrlZ, 64)))
    limit += 64;
  std::size_t line = from;
  while (line < limit && sweep.quotes < max_quotes) {
    std::size_t end = line;
    while (end < limit && data[end] != '\r' && data[end] != '\n') ++end;
    if (end >= limit) break;
    const bool crlf = data[end] == '\r' && data[end + 1] == '\n';
    const std::size_t last = end + (crlf ? 1 : 0);  // the line end's last byte
    if (last >= limit) break;
    if (!crlf) sweep.all_written = false;
    const bool separator =
        end - line >= 3 && data[line] == '#' && data[line + 1] == '#' && data[line + 2] == '#';
    line = last + 1;
    sweep.next = line;
    sweep.open = !separator;
    if (separator) ++sweep.quotes;
  }
  return sweep;
}

// 16 bytes at a time with SSE2, else byte by byte.
struct PortableEndBits {
  EndBits operator()(const char* p) const {
    EndBits b{0, 0, 0, 0};
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i z = _mm_set1_epi8(kCtrlZ);
    const __m128i hash = _mm_set1_epi8('#');
    auto bits = [](__m128i v, __m128i c) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)))};
    };
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    b.cr = bits(v0, cr) | bits(v1, cr) << 16 | bits(v2, cr) << 32 | bits(v3, cr) << 48;
    b.lf = bits(v0, lf) | bits(v1, lf) << 16 | bits(v2, lf) << 32 | bits(v3, lf) << 48;
    b.ctrl_z = bits(v0, z) | bits(v1, z) << 16 | bits(v2, z) << 32 | bits(v3, z) << 48;
    b.hash = bits(v0, hash) | bits(v1, hash) << 16 | bits(v2, hash) << 32 | bits(v3, hash) << 48;
#else
    for (int k = 0; k < 64; ++k) {
      b.cr |= std::uint64_t{p[k] == '\r'} << k;
      b.lf |= std::uint64_t{p[k] == '\n'} << k;
      b.ctrl_z |= std::uint64_t{p[k] == kCtrlZ} << k;
      b.hash |= std::uint64_t{p[k] == '#'} << k;
    }
#endif
    return b;
  }
};

LineSweep SweepPortable(const char* data, std::size_t from, std::size_t stop,
                        bool ctrl_z_ends_file) {
  return SweepBlocks(data, from, stop, ctrl_z_ends_file, PortableEndBits{});
}

QuoteSweep SweepQuotePortable(const char* data, std::size_t from, std::size_t len,
                              std::uint64_t max_quotes, bool ctrl_z_ends_file) {
  return SweepQuoteBlocks(data, from, len, max_quotes, ctrl_z_ends_file, PortableEndBits{});
}

std::size_t SearchPlain(const unsigned char* p, std::size_t n, const unsigned char* pattern,
                        std::size_t length) {
  if (length == 0 || length > n) return n;
  for (std::size_t i = 0; i + length <= n; ++i)
    if (std::memcmp(p + i, pattern, length) == 0) return i;
  return n;
}

// The places whose first and last bytes match, 16 or 32 at a time (`hits` gives the bits
// for the places from a pointer on, `step` of them), are compared in full; the places
// left at the end go byte by byte.
template <std::size_t step, class Hits>
inline std::size_t SearchBlocks(const unsigned char* p, std::size_t n, const unsigned char* pattern,
                                std::size_t length, Hits hits) {
  if (length == 0 || length > n) return n;
  if (length == 1) {
    const void* at = std::memchr(p, pattern[0], n);
    return at == nullptr ? n : static_cast<std::size_t>(static_cast<const unsigned char*>(at) - p);
  }
  std::size_t i = 0;
  for (; i + length - 1 + step <= n; i += step) {
    for (std::uint32_t m = hits(p + i, p + i + length - 1); m != 0; m &= m - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(m));
      if (std::memcmp(p + at + 1, pattern + 1, length - 2) == 0) return at;
    }
  }
  const std::size_t rest = SearchPlain(p + i, n - i, pattern, length);
  return rest == n - i ? n : i + rest;
}

std::size_t SearchPortable(const unsigned char* p, std::size_t n, const unsigned char* pattern,
                           std::size_t length) {
#if defined(__SSE2__)
  if (length == 0) return n;
  const __m128i first = _mm_set1_epi8(static_cast<char>(pattern[0]));
  const __m128i last = _mm_set1_epi8(static_cast<char>(pattern[length - 1]));
  return SearchBlocks<16>(
      p, n, pattern, length, [&](const unsigned char* a, const unsigned char* z) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i vz = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(va, first), _mm_cmpeq_epi8(vz, last))));
      });
#else
  return SearchPlain(p, n, pattern, length);
#endif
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

struct Avx2EndBits {
  __attribute__((target("avx2"))) EndBits operator()(const char* p) const {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    auto bits = [ lo, hi ](char c) __attribute__((target("avx2"))) {
      const __m256i v = _mm256_set1_epi8(c);
      const auto low = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, v)));
      const auto high = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, v)));
      return std::uint64_t{low} | std::uint64_t{high} << 32;
    };
    return {bits('\r'), bits('\n'), bits(kCtrlZ), bits('#')};
  }
};

// Flattened, so that the block loop is compiled for these instructions here.
__attribute__((target("avx2,popcnt"), flatten)) LineSweep SweepAvx2(const char* data,
                                                                    std::size_t from,
                                                                    std::size_t stop,
                                                                    bool ctrl_z_ends_file) {
  return SweepBlocks(data, from, stop, ctrl_z_ends_file, Avx2EndBits{});
}

__attribute__((target("avx2,popcnt"), flatten)) QuoteSweep SweepQuoteAvx2(const char* data,
                                                                          std::size_t from,
                                                                          std::size_t len,
                                                                          std::uint64_t max_quotes,
                                                                          bool ctrl_z_ends_file) {
  return SweepQuoteBlocks(data, from, len, max_quotes, ctrl_z_ends_file, Avx2EndBits{});
}

__attribute__((target("avx2"), flatten)) std::size_t SearchAvx2(const unsigned char* p,
                                                                std::size_t n,
                                                                const unsigned char* pattern,
                                                                std::size_t length) {
  if (length == 0) return n;
  const __m256i first = _mm256_set1_epi8(static_cast<char>(pattern[0]));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(pattern[length - 1]));
  return SearchBlocks<32>(
      p, n, pattern,
      length, [&](const unsigned char* a, const unsigned char* z) __attribute__((target("avx2"))) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
        const __m256i vz = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(z));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(va, first), _mm256_cmpeq_epi8(vz, last))));
      });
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

bool RunsAvx2WithBitCounts() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

bool RunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace

std::vector<ScanVariant<LineEndFinder>> LineEndFinderVariants() {
  std::vector<ScanVariant<LineEndFinder>> variants = {{"plain", FindPlain},
                                                      {"portable", FindPortable}};
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx2()) variants.push_back({"avx2", FindAvx2});
  if (RunsAvx512()) variants.push_back({"avx512bw", FindAvx512});
#endif
  return variants;
}

std::vector<ScanVariant<LineSweeper>> LineSweeperVariants() {
  std::vector<ScanVariant<LineSweeper>> variants = {{"plain", SweepPlain},
                                                    {"portable", SweepPortable}};
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx2WithBitCounts()) variants.push_back({"avx2", SweepAvx2});
#endif
  return variants;
}

std::vector<ScanVariant<QuoteSweeper>> QuoteSweeperVariants() {
  std::vector<ScanVariant<QuoteSweeper>> variants = {{"plain", SweepQuotePlain},
                                                     {"portable", SweepQuotePortable}};
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx2WithBitCounts()) variants.push_back({"avx2", SweepQuoteAvx2});
#endif
  return variants;
}

std::vector<ScanVariant<ByteSearch>> ByteSearchVariants() {
  std::vector<ScanVariant<ByteSearch>> variants = {{"plain", SearchPlain},
                                                   {"portable", SearchPortable}};
#if PERNOVAL_LINE_SCAN_X86
  if (RunsAvx2()) variants.push_back({"avx2", SearchAvx2});
#endif
  return variants;
}

// The one in use is the last of each list, chosen once.
LineEndFinder ChosenLineEndFinder() {
  static const LineEndFinder chosen = LineEndFinderVariants().back().run;
  return chosen;
}

LineSweeper ChosenLineSweeper() {
  static const LineSweeper chosen = LineSweeperVariants().back().run;
  return chosen;
}

QuoteSweeper ChosenQuoteSweeper() {
  static const QuoteSweeper chosen = QuoteSweeperVariants().back().run;
  return chosen;
}

ByteSearch ChosenByteSearch() {
  static const ByteSearch chosen = ByteSearchVariants().back().run;
  return chosen;
}

}  // namespace platform
