// sulventa: distributes a list of quotes from standard input over a run of quote files in
// the current folder, one whole quote per file in rotation. New files begin with the zero
// count line "~000~"; existing files get the quotes appended.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "tools/common/tool_helpers.h"

namespace {

using platform::StdOutWriteLine;

constexpr std::int32_t kToTheEnd = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMaxFiles = 251;

// The usage text (code page 850: 0x84 = ä); ends the program with exit code 255.
[[noreturn]] void ShowSplitUsage() {
  const std::string indent(19, ' ');
  StdOutWriteLine("");
  StdOutWriteLine("Aufruf:  sulventa  vext  bext  von  bis  vorspann  <  eingabefile");
  StdOutWriteLine("");
  StdOutWriteLine("Beschr\x84nkungen:    Alle Werte numerisch und > 0 !");
  StdOutWriteLine(indent + "von <= bis    vext <= bext <= 999    bext-vext <= 250" +
                  std::string(27, ' ') + "vorspann <= 100");
  StdOutWriteLine(
      "Standard-Annahmen:"
      " von  = 1"
      "    bis  = alle");
  StdOutWriteLine(indent + "vext = 1" + "    bext = vext");
  StdOutWriteLine(indent + "vorspann = 0");
  StdOutWriteLine("");
  StdOutWriteLine("Als Eingabe wird die (umgelenkte) Standardeingabe genutzt !");
  throw platform::ProgramExit{255};
}

std::int32_t ParamOrZero(std::size_t i) {
  return platform::ParseIntegerOr(platform::ParamStr(i), 0);
}

std::string FileNumberText(std::int32_t number) {
  return tools::ZeroPadNumber(platform::Low16(number), 3);
}

// Opens the quote file of one slot: an existing file for appending, a missing one newly
// created with the count line "~000~". A file that is there but cannot be read is left
// untouched: the program reports it and stops with the error's number.
void OpenOutputFile(platform::TextWriter& slot, std::int32_t file_number) {
  const std::string name = "zitate." + FileNumberText(file_number);
  platform::TextReader probe;
  const int probe_error = probe.Open(name);
  if (probe_error == platform::kIoOk) {
    platform::CheckIo(probe.Close());
    platform::CheckIo(slot.Open(name, platform::WriteMode::kAppend));
  } else if (probe_error == platform::kFileNotFound) {
    platform::CheckIo(slot.Open(name, platform::WriteMode::kCreate));
    slot.WriteLine("~000~");
  } else {
    StdOutWriteLine(name + " ist nicht lesbar und bleibt unver\x84ndert - Abbruch !");
    throw platform::IoError{probe_error};
  }
}

int SplitQuotesMain() {
  if (platform::Parameters().empty()) ShowSplitUsage();

  std::int32_t vext = ParamOrZero(1);
  std::int32_t bext = ParamOrZero(2);
  std::int32_t von = ParamOrZero(3);
  std::int32_t bis = ParamOrZero(4);
  const std::int32_t vorspann = ParamOrZero(5);
  if (!(vext > 0 && vext < 1000)) vext = 1;
  if (!(vext <= bext && bext < 1000 && bext - vext < kMaxFiles)) bext = vext;
  if (von <= 0) von = 1;
  if (bis < von) bis = kToTheEnd;

  StdOutWriteLine("Es werden die Zitate Nr: " + std::to_string(von) + " bis " +
                  (bis == kToTheEnd ? std::string("zum Ende") : "Nr: " + std::to_string(bis)));
  StdOutWriteLine("rundum geschrieben in die Files: zitate." + FileNumberText(vext) + " ... " +
                  FileNumberText(bext));
  // The report must reach standard output before any file is touched.
  platform::StdOutFlush();

  const std::int32_t slot_count = bext - vext + 1;
  std::vector<std::unique_ptr<platform::TextWriter>> slots;
  for (std::int32_t k = 0; k < slot_count; ++k) {
    slots.push_back(std::make_unique<platform::TextWriter>());
    OpenOutputFile(*slots.back(), vext + k);
  }

  platform::TextReader input({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  input.OpenStdin();
  for (std::int32_t i = 0; i < vorspann && !input.Eof(); ++i) input.SkipLine();

  std::int64_t quote = 1;  // the quote to which the next line read belongs
  while (!input.Eof() && quote < von) {
    if (input.SkipLine()) ++quote;
  }
  std::int32_t slot = 0;
  std::string line;
  while (!input.Eof() && quote <= bis) {
    // Lines already ended by CR LF (and not to be cut) go over as they stand, up to and
    // with the separator line that ends the quote.
    std::uint64_t taken = 0;
    std::string_view written = input.TakeWrittenLines(~std::uint64_t{0}, taken, true);
    platform::TextWriter& out = *slots[static_cast<std::size_t>(slot)];
    if (taken > 0) {
      out.Write(written);
      // Only the last line of the run can be a separator line.
      written.remove_suffix(2);
      const std::size_t last_end = written.rfind('\n');
      if (last_end != std::string_view::npos) written.remove_prefix(last_end + 1);
    } else {
      input.ReadLine(line);
      out.WriteLine(line);
      written = line;
    }
    if (shared::IsSeparatorLine(written)) {
      ++quote;
      slot = (slot + 1) % slot_count;
    }
  }

  for (auto& s : slots) platform::CheckIo(s->Close());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  return platform::RunConsoleProgram(SplitQuotesMain);
}
