// zitat: prints one quote (by number or at random) from a quote file (by number or at
// random within the program's own range marker) and records it in the shown-quote log.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/codepage.h"
#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "shared/range_marker.h"
#include "tools/common/tool_helpers.h"

PERNOVAL_DEFINE_RANGE_MARKER('0', '2', '3', '0', '3', '5')

namespace {

using platform::StdOutWrite;
using platform::StdOutWriteLine;

// Writes a quote line: its bytes read as Windows-1252, written as text.
void WriteQuoteLine(const std::string& line) {
  platform::StdOutWriteUtf8Line(platform::Cp1252ToUtf8(line));
}

int ShowQuoteMain() {
  const auto& params = platform::Parameters();
  std::int32_t WantedQuote = 0;
  std::int32_t QuoteCount = 0;
  bool HasCountLine = false;
  bool CountLineZero = false;
  bool WantedReached = false;
  std::int32_t QuotesToSkip = 0;
  std::int32_t PassedQuotes = 0;
  std::string CurrentLine;
  platform::RandomizeFromTick();

  const shared::RangeDigits digits = shared::ReadRangeMarker();
  const std::int32_t FirstFileNumber = platform::ParseIntegerOr(digits.von, 0);
  const std::int32_t LastFileNumber = platform::ParseIntegerOr(digits.bis, 0);

  const std::int32_t width =
      LastFileNumber > FirstFileNumber ? LastFileNumber - FirstFileNumber : -1;
  std::string FileText =
      tools::ZeroPadNumber(platform::Low16(FirstFileNumber + platform::Random(width + 1)), 3);

  if (params.size() >= 2) {
    std::int32_t n = 0;
    if (platform::ParseInteger(params[1], n))
      FileText = tools::ZeroPadNumber(platform::Low16(n), 3);
  }

  std::string QuoteFolder = platform::Cut255(platform::GetEnvAnyCase("pernoval"));
  if (!QuoteFolder.empty()) QuoteFolder += platform::kPathDelim;

  platform::TextReader quotes({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  auto unusable = [&] {
    StdOutWriteLine("");
    StdOutWrite("zitate." + FileText + " ist leider unbrauchbar !");
    StdOutWriteLine("");
    StdOutWriteLine("");
    return 0;
  };
  if (quotes.Open(QuoteFolder + "zitate." + FileText) != platform::kIoOk) return unusable();

  StdOutWriteLine("");

  quotes.ReadLine(CurrentLine);
  const shared::CountLine count_line = shared::ParseCountLine(CurrentLine);
  if (count_line.is_count_line) {
    HasCountLine = true;
    if (count_line.parsed && count_line.count > 0) QuoteCount = count_line.count;
    if (count_line.parsed && count_line.count == 0) CountLineZero = true;
  }

  if (!params.empty()) {
    std::int32_t n = 0;
    if (platform::ParseInteger(params[0], n) && n > 0) WantedQuote = n;
  }

  // Where quotes begin, noted while counting, so that the pass to the chosen quote can
  // start near it instead of at the top. A place is noted only while the file goes on: a
  // place after byte 26 would read what that byte hides.
  shared::QuoteStarts starts;
  if (QuoteCount == 0) {
    platform::CheckIo(quotes.Reset());
    std::int32_t scratch = 0;
    const bool counts_to_wanted = !CountLineZero && WantedQuote > 0;
    while (!quotes.Eof() && !WantedReached) {
      // On to the next place worth noting: one the spread keeps, the end of the quote
      // before the wanted one, or of the wanted one.
      std::int32_t next = starts.NextKept(QuoteCount);
      if (counts_to_wanted)
        next = std::min(next, QuoteCount < WantedQuote - 1 ? WantedQuote - 1 : WantedQuote);
      shared::PassQuotes(quotes, next - QuoteCount, QuoteCount, scratch);
      if (!quotes.Eof()) starts.Note(QuoteCount, quotes.Tell());
      if (counts_to_wanted) WantedReached = WantedQuote == QuoteCount;
    }
  }

  if (QuoteCount == 0) {
    quotes.Close();
    return unusable();
  }

  if (WantedQuote < 1 || WantedQuote > QuoteCount)
    QuotesToSkip = platform::Random(QuoteCount);
  else
    QuotesToSkip = WantedQuote - 1;
  if (CountLineZero) QuotesToSkip = QuoteCount;
  const std::int32_t PickedQuote = QuotesToSkip + 1;

  platform::CheckIo(quotes.Reset());
  if (HasCountLine) quotes.ReadLine(CurrentLine);
  // The quotes before a noted place end where they ended in the count: the pass goes on
  // from there. (The count read a count line as a line of quote 1; quote 1 ends at the
  // same line either way.)
  const shared::QuoteStarts::Place start = starts.Before(QuotesToSkip);
  if (start.passed > 0) {
    platform::CheckIo(quotes.Seek(start.offset));
    PassedQuotes = start.passed;
    QuotesToSkip -= start.passed;
  }
  shared::PassQuotes(quotes, QuotesToSkip, PassedQuotes, QuotesToSkip);

  if (quotes.Eof() || CountLineZero) {
    StdOutWriteLine("SORRY - nur " + std::to_string(PassedQuotes) + " Zitat(e) vorhanden !");
  } else {
    do {
      quotes.ReadLine(CurrentLine);
      if (!shared::IsSeparatorLine(CurrentLine)) WriteQuoteLine(CurrentLine);
    } while (!quotes.Eof() && !shared::IsSeparatorLine(CurrentLine));
  }
  platform::CheckIo(quotes.Close());

  const std::int32_t FileNumber = platform::ParseIntegerOr(FileText, 0);
  if (params.size() >= 3 && !params[2].empty()) {
    StdOutWriteLine("");
    StdOutWrite("Aufruf: zitat " + std::to_string(PickedQuote) + " " + std::to_string(FileNumber) +
                " erzeugt dieses Zitat !");
  }

  if (!QuoteFolder.empty()) {
    // What was printed must have reached standard output before it is logged: a failed
    // output ends the program here, with nothing logged.
    platform::StdOutFlush();
    // One open that appends, or creates a missing log, and never empties an existing one
    // (not even one that cannot be read, or one another run created a moment ago). A
    // Ctrl-Z near the end of the log is written over, so readers see the new line.
    platform::TextWriter log;
    platform::CheckIo(log.Open(QuoteFolder + "verudida.log", platform::WriteMode::kAppend,
                               {.append_before_ctrl_z = true}));
    log.WriteLine("zitat " + std::to_string(PickedQuote) + " " + std::to_string(FileNumber));
    platform::CheckIo(log.Close());
  }

  StdOutWriteLine("");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  return platform::RunConsoleProgram(ShowQuoteMain);
}
