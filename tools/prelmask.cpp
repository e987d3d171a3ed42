// prelmask: a filter that converts standard input line by line between the OEM code page
// (code page 850) and the ANSI code page (Windows-1252). "prelmask OEM" turns ANSI text
// into OEM text, "prelmask ANSI" OEM text into ANSI text.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ioerror.h"
#include "platform/stdio.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "tools/common/code_pages.h"
#include "tools/common/tool_helpers.h"

namespace {

enum Direction { kNoDirection = 0, kToOem = 1, kToAnsi = 2 };

Direction ChosenDirection = kNoDirection;

void ConvertAndWriteLine(const std::string& line) {
  platform::StdOutWriteLine(ChosenDirection == kToOem ? tools::TextToOem(line)
                                                      : tools::TextToAnsi(line));
}

// Writes the bytes converted: each through the chosen direction's byte map.
void ConvertAndWrite(std::string_view bytes, const unsigned char (&map)[256], std::string& out) {
  out.resize(bytes.size());
  char* const to = out.data();
  const auto* const from = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  // Eight bytes in one load and one store: a store after every byte read stalls the next
  // read whenever the two buffers happen to lie a multiple of 4 KiB apart. A byte goes
  // back to the place in the word it came from, whatever the byte order.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, from + i, 8);
    std::uint64_t mapped = 0;
    for (int k = 0; k < 64; k += 8) mapped |= std::uint64_t{map[(word >> k) & 0xFF]} << k;
    std::memcpy(to + i, &mapped, 8);
  }
  for (; i < n; ++i) to[i] = static_cast<char>(map[from[i]]);
  platform::StdOutWrite(out);
}

int CodePageFilterMain() {
  const std::string param = platform::ParamStr(1);
  ChosenDirection = kNoDirection;
  if (param == "OEM" || param == "oem") ChosenDirection = kToOem;
  if (param == "ANSI" || param == "ansi") ChosenDirection = kToAnsi;
  if (ChosenDirection == kNoDirection) {
    platform::StdOutWriteLine("Prelmask [OEM | ANSI] < eingabe > ausgabe");
    return 0;
  }

  platform::TextReader input({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  input.OpenStdin();
  unsigned char map[256];
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    map[b] = ChosenDirection == kToOem ? tools::ByteToOem(byte) : tools::ByteToAnsi(byte);
  }
  // The first line is always written, even an empty one at the end of the input; every
  // further line while the input has not ended. Runs of lines that already end with CR LF
  // and need no cut go through the map in one piece.
  std::string line;
  input.ReadLine(line);
  ConvertAndWriteLine(line);
  std::string out;
  while (!input.Eof()) {
    std::uint64_t lines = 0;
    const std::string_view run = input.TakeWrittenLines(~std::uint64_t{0}, lines);
    if (lines > 0) {
      ConvertAndWrite(run, map, out);
    } else {
      input.ReadLine(line);
      ConvertAndWriteLine(line);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  tools::CodePagesInit();
  return platform::RunConsoleProgram(CodePageFilterMain);
}
