// tembrisk: shows again the quote named by the last line of the shown-quote log and, on
// request, moves that line to the top of the log, so that the next run shows the quote
// logged before it.
#include <cstdint>
#include <string>

#include "platform/codepage.h"
#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "tools/common/tool_helpers.h"

namespace {

using platform::StdOutWrite;
using platform::StdOutWriteLine;

// The program's messages, in code page 850 (0xE1 = ß, 0x94 = ö).
const char* MessageText(int code) {
  switch (code) {
    case 1:
      return "Kein Log zum letzten Zitat vorhanden !";
    case 3:
      return "Fehler beim Schlie\xE1"
             "en des Logbuch !";
    case 4:
      return "Fehler beim Schlie\xE1"
             "en der Zitate !";
    case 5:
      return "Kann bak-Datei nicht erstellen";
    case 6:
      return "Fehler beim Wieder\x94"
             "ffnen des Logbuch !";
    case 7:
      return "Fehler beim L\x94schen des Logbuch !";
    case 8:
      return "Fehler beim L\x94schen der bak-Datei !";
    case 9:
      return "Fehler beim Umbenennen bak->Logbuch !";
    default:
      return "";
  }
}

std::string FileText;

// Writes an empty line, the message of the code and another empty line, and ends the
// program with exit code 0. Never returns.
[[noreturn]] void FailWithMessage(int code) {
  StdOutWriteLine("");
  if (code == 2)
    StdOutWriteLine("zitate." + FileText + " ist leider unbrauchbar !");
  else
    StdOutWriteLine(MessageText(code));
  StdOutWriteLine("");
  throw platform::ProgramExit{0};
}

void DropLeadingBlanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

// Takes quote number and file number from a log line "zitat <quote> <file>": the first
// word is dropped, the quote number ends at the next blank, the file number is the rest.
void ParseLogLine(std::string line, std::int32_t& quote, std::int32_t& file) {
  std::size_t blank = line.find(' ');
  if (blank != std::string::npos) line.erase(0, blank);
  DropLeadingBlanks(line);
  blank = line.find(' ');
  quote = blank == std::string::npos ? 0 : platform::ParseIntegerOr(line.substr(0, blank), 0);
  if (blank != std::string::npos) line.erase(0, blank);
  DropLeadingBlanks(line);
  file = platform::ParseIntegerOr(line, 0);
}

// Writes a quote line: its bytes read as Windows-1252, written as text.
void WriteQuoteLine(const std::string& line) {
  platform::StdOutWriteUtf8Line(platform::Cp1252ToUtf8(line));
}

// Rewrites the log with its last line first, through the work file verudida.bak. The work
// file is complete and closed before it replaces the log, so that a failure on the way
// never leaves the log lost with an incomplete copy. The line count is not limited.
void MoveLastLineToTop(const std::string& folder, const std::string& last_line,
                       std::int64_t line_count, std::uint64_t last_line_at,
                       bool every_line_written) {
  const std::string log_path = folder + "verudida.log";
  const std::string work_path = folder + "verudida.bak";
  // Lines are copied whole: a log line longer than 255 bytes is not cut by the move.
  platform::TextReader log({.ctrl_z_ends_file = true, .cut_lines_255 = false});
  if (log.Open(log_path) != platform::kIoOk) FailWithMessage(6);
  platform::TextWriter work;
  if (work.Open(work_path, platform::WriteMode::kCreate) != platform::kIoOk) FailWithMessage(5);
  work.WriteLine(last_line);
  // Every line but the last. Lines that all end with CR LF already are what WriteLine
  // writes: they go over unchanged, up to where the last line begins. Else line by line
  // (runs of such lines in one piece); lines missing at the end (the log changed in
  // between) come out empty.
  const auto to_copy = static_cast<std::uint64_t>(line_count - 1);
  if (every_line_written) {
    log.CopyBytes(work, last_line_at);
  } else {
    for (std::uint64_t copied = log.CopyLines(work, to_copy); copied < to_copy; ++copied)
      work.WriteLine("");
  }
  if (log.Close() != platform::kIoOk) FailWithMessage(3);
  if (work.Close() != platform::kIoOk) FailWithMessage(8);
  // The complete copy takes the log's place in one step: there is no moment without a
  // log, so a zitat that appends meanwhile never creates a new one beside the copy.
  if (platform::RenameReplacing(work_path, log_path) != platform::kIoOk) FailWithMessage(9);
}

int ReviewLastQuoteMain() {
  std::string QuoteFolder = platform::Cut255(platform::GetEnvAnyCase("pernoval"));
  if (!QuoteFolder.empty()) QuoteFolder += platform::kPathDelim;

  // The log is read with whole lines; the numbers are taken from its first 255 bytes.
  platform::TextReader log({.ctrl_z_ends_file = true, .cut_lines_255 = false});
  if (log.Open(QuoteFolder + "verudida.log") != platform::kIoOk) FailWithMessage(1);
  // The lines are counted without being kept; the last one is read again from where it
  // begins.
  std::uint64_t last_line_at = 0;
  const auto LogLineCount = static_cast<std::int64_t>(log.SkipToEnd(last_line_at));
  const bool every_line_written = log.AllLinesWritten();
  std::string last_line_whole;
  platform::CheckIo(log.Seek(last_line_at));
  log.ReadLine(last_line_whole);
  const std::string LastLogLine = platform::Cut255(last_line_whole);

  std::int32_t LoggedQuote = 0;
  std::int32_t LoggedFile = 0;
  ParseLogLine(LastLogLine, LoggedQuote, LoggedFile);
  if (log.Close() != platform::kIoOk) FailWithMessage(3);

  FileText = tools::ZeroPadNumber(platform::Low16(LoggedFile), 3);
  platform::TextReader quotes({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  if (quotes.Open(QuoteFolder + "zitate." + FileText) != platform::kIoOk) FailWithMessage(2);

  StdOutWriteLine("");

  std::string CurrentLine;
  quotes.ReadLine(CurrentLine);
  if (shared::ParseCountLine(CurrentLine).is_count_line) quotes.ReadLine(CurrentLine);

  std::int32_t QuotesToSkip = LoggedQuote - 1;
  std::int32_t PassedQuotes = 0;
  // A separator line right at the start ends an empty first quote: it counts as quote 1,
  // as it does for zitat, so the quote shown is the one zitat showed under that number.
  const bool first_quote_empty = shared::IsSeparatorLine(CurrentLine);
  if (first_quote_empty && QuotesToSkip > 0) {
    ++PassedQuotes;
    --QuotesToSkip;
  }
  while (QuotesToSkip > 0 && !quotes.Eof())
    shared::SkipQuoteLine(quotes, CurrentLine, PassedQuotes, QuotesToSkip);

  if (!shared::IsSeparatorLine(CurrentLine)) WriteQuoteLine(CurrentLine);
  if (!(first_quote_empty && LoggedQuote <= 1)) {
    do {
      quotes.ReadLine(CurrentLine);
      if (!shared::IsSeparatorLine(CurrentLine)) WriteQuoteLine(CurrentLine);
    } while (!quotes.Eof() && !shared::IsSeparatorLine(CurrentLine));
  }

  StdOutWriteLine("");
  StdOutWriteLine("Aufruf: zitat " + std::to_string(LoggedQuote) + " " +
                  std::to_string(LoggedFile) + " erzeugt dieses Zitat !");
  if (quotes.Close() != platform::kIoOk) FailWithMessage(4);

  if (LogLineCount > 1) {
    StdOutWriteLine("");
    StdOutWriteLine(
        "Soll das Zitat in der Reihe ganz nach hinten geschoben"
        " werden ?");
    StdOutWrite(
        "Beim n\x84"
        "chsten Aufruf tembrisk w\x81"
        "rde "
        "dann das vorletzte Zitat gezeigt. (N)/J ");
    const std::uint8_t answer = tools::ReadKeyCode();
    StdOutWriteLine("");
    if (answer == 'J' || answer == 'Y' || answer == 'j' || answer == 'y')
      MoveLastLineToTop(QuoteFolder, last_line_whole, LogLineCount, last_line_at,
                        every_line_written);
  }

  StdOutWriteLine("");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  return platform::RunConsoleProgram(ReviewLastQuoteMain);
}
