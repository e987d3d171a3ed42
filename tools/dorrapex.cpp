// dorrapex: counts the quotes of one quote file in the current folder, reports places
// where a quote may be empty and, on request, rewrites the file with a fresh count line
// or without one (through zitate.neu, keeping the previous version as zitate.bak).
#include <cstdint>
#include <string>

#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "tools/common/tool_helpers.h"

namespace {

using platform::StdOutWriteLine;

// The usage text (code page 850: 0x84 = ä, 0x94 = ö); ends the program with exit code 255.
[[noreturn]] void ShowCountUsage() {
  StdOutWriteLine("");
  StdOutWriteLine("Aufruf: dorrapex num [neu | NONUM]");
  StdOutWriteLine("");
  StdOutWriteLine("In zitate.num soll gez\x84hlt werden.");
  StdOutWriteLine("");
  StdOutWriteLine("Parameter neu:  falls leer = nur z\x84hlen, keine Ver\x84nderung");
  StdOutWriteLine("                'NONUM'    = L\x94schen der Anzahl-Zeile");
  StdOutWriteLine("                sonst      = Aktualisieren der Anzahl-Zeile");
  throw platform::ProgramExit{255};
}

// Copies the quote file to the work file: the count line (unless `count_line` is empty)
// first, then every line after the old count line, each line whole and with CR LF. An
// empty last line of the file is kept, so that the new count names the quotes the new
// file holds.
void CopyWithCountLine(const std::string& quote_path, const std::string& work_path,
                       const std::string& count_line, bool every_line_written) {
  platform::TextWriter work;
  platform::CheckIo(work.Open(work_path, platform::WriteMode::kCreate));
  platform::TextReader quotes({.ctrl_z_ends_file = true, .cut_lines_255 = false});
  platform::CheckIo(quotes.Open(quote_path));

  std::string CurrentLine;
  bool have_line = !quotes.Eof();  // CurrentLine holds a line of the file
  if (have_line) {
    quotes.ReadLine(CurrentLine);
    // Count line or not is decided on the line's first 255 bytes, as the counting pass
    // and the other readers see it; the line itself is copied whole.
    if (shared::ParseCountLine(platform::Cut255(CurrentLine)).is_count_line) {
      have_line = !quotes.Eof();
      if (have_line) quotes.ReadLine(CurrentLine);
    }
  }
  if (!count_line.empty()) work.WriteLine(count_line);
  if (have_line) {
    work.WriteLine(CurrentLine);
    // Lines that all end with CR LF already are what WriteLine writes: the rest of the
    // file goes over unchanged. Else line by line, runs of such lines in one piece.
    if (every_line_written)
      quotes.CopyBytes(work, ~std::uint64_t{0});
    else
      quotes.CopyLines(work, ~std::uint64_t{0});
  }
  platform::CheckIo(quotes.Close());
  platform::CheckIo(work.Close());
}

// The line of the quote file that begins at `offset`, cut to 255 bytes.
std::string LineAt(const std::string& quote_path, std::uint64_t offset) {
  platform::TextReader again({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  platform::CheckIo(again.Open(quote_path));
  platform::CheckIo(again.Seek(offset));
  std::string line = again.ReadLine();
  platform::CheckIo(again.Close());
  return line;
}

int CountQuotesMain() {
  const auto& params = platform::Parameters();
  bool EmptyQuoteFlag = false;
  std::int32_t QuoteCount = 0;

  if (params.empty()) ShowCountUsage();
  std::int32_t number = 0;
  if (!platform::ParseInteger(params[0], number)) ShowCountUsage();
  const std::string FileText = tools::ZeroPadNumber(platform::Low16(number), 3);
  const std::string quote_path = "zitate." + FileText;

  platform::TextReader quotes({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  if (quotes.Open(quote_path) != platform::kIoOk) ShowCountUsage();

  // The lines are passed over without being kept; the last text line is read again, from
  // where it begins, only for a report.
  bool have_text_line = false;
  std::uint64_t LastTextLineAt = 0;
  while (!quotes.Eof()) {
    const std::uint64_t line_at = quotes.Tell();
    bool empty = false;
    const bool separator = quotes.SkipLine(&empty);
    if (!separator && !empty) {
      EmptyQuoteFlag = false;
      have_text_line = true;
      LastTextLineAt = line_at;
    }
    if (EmptyQuoteFlag)
      StdOutWriteLine("leer? bei :" + (have_text_line ? LineAt(quote_path, LastTextLineAt) : ""));
    if (separator || quotes.Eof()) {
      ++QuoteCount;
      EmptyQuoteFlag = true;
    }
  }
  const bool every_line_written = quotes.AllLinesWritten();
  platform::CheckIo(quotes.Close());

  StdOutWriteLine("");
  StdOutWriteLine(std::to_string(QuoteCount) + " Zitate gefunden in zitate." + FileText);

  const std::string mode = params.size() >= 2 ? params[1] : std::string();
  if (!mode.empty() && QuoteCount > 0) {
    const bool no_count_line = tools::UpperCaseText(mode) == "NONUM";
    const std::string count_text = "~" + std::to_string(QuoteCount) + "~";
    CopyWithCountLine(quote_path, "zitate.neu", no_count_line ? std::string() : count_text,
                      every_line_written);

    platform::TextReader probe;
    if (probe.Open("zitate.bak") == platform::kIoOk) {
      platform::CheckIo(probe.Close());
      platform::CheckIo(platform::EraseFile("zitate.bak"));
    }
    platform::CheckIo(platform::RenameFile(quote_path, "zitate.bak"));
    platform::CheckIo(platform::RenameFile("zitate.neu", quote_path));

    StdOutWriteLine("");
    if (no_count_line)
      StdOutWriteLine("zitate." + FileText + " hat jetzt keine Zitateanzahl-Zeile mehr.");
    else
      StdOutWriteLine("zitate." + FileText + " hat jetzt " + count_text +
                      " in der Zitateanzahl-Zeile.");
  }

  StdOutWriteLine("");
  StdOutWriteLine("Normal beendet!");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  return platform::RunConsoleProgram(CountQuotesMain);
}
