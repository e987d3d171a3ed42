// The searches over a reader's buffer: the first LF, CR or (when it ends the file) byte 26
// in a run of bytes, the lines and quotes of whole 64-byte blocks, and a run of bytes
// such as a marker. The widest vector instructions that the processor offers are chosen
// once at start; every build also has a plain variant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One form of a search, with its name. Every search below has a list of the forms this
// processor runs, from the plain byte-by-byte one (first, for tests) to the widest (last,
// the one in use).
template <class Search>
struct ScanVariant {
  const char* name;
  Search run;
};

// Offset of the first LF, CR or (when ctrl_z_ends_file) byte 26 in [p, p + n); n when
// there is none.
using LineEndFinder = std::size_t (*)(const char* p, std::size_t n, bool ctrl_z_ends_file);

LineEndFinder ChosenLineEndFinder();

std::vector<ScanVariant<LineEndFinder>> LineEndFinderVariants();

// What a count of the lines in whole 64-byte blocks found: the line ends as the reader
// meets them (a CR LF once, at its CR; a lone CR or LF), the starts of the line after
// the last of them and of the line that it ends, and whether every end was a CR LF.
struct LineSweep {
  std::size_t end;              // where the blocks swept end
  std::uint64_t lines;          // the line ends counted
  std::size_t line_start;       // where the line after the last end counted begins
  std::size_t last_line_start;  // where the line that the last end counted ends begins
  bool all_written;             // every end counted was a CR LF
};

// Sweeps the whole 64-byte blocks of [data + from, data + stop) (data[stop] is read too,
// for a CR at a block's end), stopping before a block that holds byte 26 when that ends
// the file. `from` begins a line. With no end counted, line_start and last_line_start are
// `from`.
using LineSweeper = LineSweep (*)(const char* data, std::size_t from, std::size_t stop,
                                  bool ctrl_z_ends_file);

LineSweeper ChosenLineSweeper();

std::vector<ScanVariant<LineSweeper>> LineSweeperVariants();

// What a quote sweep passed: lines from a line start on, as the reader's line loop passes
// them, up to the end of a number of lines that begin with "###".
struct QuoteSweep {
  std::size_t next;      // where the line after those passed begins
  std::uint64_t quotes;  // the lines passed that begin with "###"
  bool open;             // lines were passed after the last of them (or from the start)
  bool all_written;      // every line end passed was a CR LF
};

// Sweeps whole 64-byte blocks of [data + from, data + len) that leave two bytes to spare
// (they are read, for an LF after a CR and for a "###" that a block's end cuts), from the
// line start `from`. It stops at the end of the max_quotes-th line that begins with "###",
// or short of it before a block holding byte 26 when that ends the file or where the
// blocks end: then `next` is where the line in progress begins.
using QuoteSweeper = QuoteSweep (*)(const char* data, std::size_t from, std::size_t len,
                                    std::uint64_t max_quotes, bool ctrl_z_ends_file);

QuoteSweeper ChosenQuoteSweeper();

std::vector<ScanVariant<QuoteSweeper>> QuoteSweeperVariants();

// The offset of the first place in [p, p + n) where the `length` bytes of `pattern` stand
// whole; n when there is none or the pattern is empty.
using ByteSearch = std::size_t (*)(const unsigned char* p, std::size_t n,
                                   const unsigned char* pattern, std::size_t length);

ByteSearch ChosenByteSearch();

std::vector<ScanVariant<ByteSearch>> ByteSearchVariants();

}  // namespace platform
