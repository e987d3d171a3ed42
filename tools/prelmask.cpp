// prelmask: a filter that converts standard input line by line between the OEM code page
// (code page 850) and the ANSI code page (Windows-1252). "prelmask OEM" turns ANSI text
// into OEM text, "prelmask ANSI" OEM text into ANSI text.
#include <string>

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
  std::string line;
  input.ReadLine(line);
  while (!input.Eof()) {
    ConvertAndWriteLine(line);
    input.ReadLine(line);
  }
  ConvertAndWriteLine(line);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  tools::ToolHelpersInit();
  tools::CodePagesInit();
  return platform::RunConsoleProgram(CodePageFilterMain);
}
