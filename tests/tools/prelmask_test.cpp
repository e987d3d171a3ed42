// Process-level tests of prelmask: the direction parameter, the usage line, one output line
// with CR LF per input line, the 255-byte lines and Ctrl-Z as the end of the input.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/tool_test.h"
#include "tools/common/code_pages.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;
using tooltest::CrLf;

const std::string kUsage = CrLf({"Prelmask [OEM | ANSI] < eingabe > ausgabe"});

RunResult Prelmask(const std::vector<std::string>& args, const std::string& input) {
  TempDir dir;
  testsupport::RunOptions options;
  options.stdin_data = input;
  return tooltest::Run("prelmask", dir, args, options);
}

TEST(Prelmask, UsageLineForAnyOtherParameter) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {""}, {"Oem"}, {"oEM"}, {"Ansi"}, {"ansix"}, {"OEM "}, {" ANSI"}, {"ANS"}, {"x", "OEM"},
  };
  for (const auto& args : cases) {
    const RunResult r = Prelmask(args, "\x84\r\n");
    EXPECT_EQ(r.out, kUsage) << ::testing::PrintToString(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
  }
}

TEST(Prelmask, Conversions) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      // OEM umlauts and the percent sign to ANSI.
      {{"ANSI"}, "\x84\x94\x81\xE1 100%\r\n", "\xE4\xF6\xFC\xDF 100\x80\r\n"},
      {{"ansi"}, "\x8E\x99\x9A", "\xC4\xD6\xDC\r\n"},
      // ANSI umlauts back to OEM; the percent sign and the euro sign stay.
      {{"OEM"}, "\xE4\xF6\xFC\xDF 100% \x80\r\n", "\x84\x94\x81\xE1 100% \x80\r\n"},
      {{"oem"}, "\xC4\xD6\xDC", "\x8E\x99\x9A\r\n"},
      // The pairs that do not go back: ANSI o with stroke to OEM 167, OEM 155 to ANSI 248.
      {{"OEM"}, "\xF8\xA2", "\xA7\xF5\r\n"},
      {{"ANSI"}, "\x9B\xF5\xC4", "\xF8\xA2\xC4\r\n"},
      // Further parameters are ignored.
      {{"ANSI", "OEM", "x"}, "%", "\x80\r\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = Prelmask(c.args, c.input);
    EXPECT_EQ(r.out, c.output) << ::testing::PrintToString(c.args) << " " << c.input;
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST(Prelmask, OneLineOutPerLineIn) {
  struct Case {
    const char* what;
    std::string input;
    std::string output;
  };
  const std::string long_line(300, '\x84');
  const Case cases[] = {
      {"empty input", "", "\r\n"},
      {"one empty line", "\r\n", "\r\n"},
      {"three lines, the last without line end", "a\r\nb\r\nc", "a\r\nb\r\nc\r\n"},
      {"LF, CR and CR LF line ends", "a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
      {"an empty line at the end", "a\r\n\r\n", "a\r\n\r\n"},
      {"empty lines between", "a\n\n\nb\n", "a\r\n\r\n\r\nb\r\n"},
      {"a 300-byte line is cut to 255 bytes", long_line + "\r\nx\x94\r\n",
       std::string(255, '\xE4') + "\r\nx\xF6\r\n"},
      {"Ctrl-Z ends the input",
       "ab\x84\x1A"
       "cd\r\nef\r\n",
       "ab\xE4\r\n"},
      {"Ctrl-Z at the start of a line",
       "ab\r\n\x1A"
       "cd\r\n",
       "ab\r\n"},
      {"a NUL byte is an ordinary byte", std::string("a\0b", 3), std::string("a\0b\r\n", 5)},
  };
  for (const Case& c : cases) {
    const RunResult r = Prelmask({"ANSI"}, c.input);
    EXPECT_EQ(r.out, c.output) << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what;
  }
}

TEST(Prelmask, LargeInputKeepsEveryLine) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    input += "Zeile " + n + " gr\xFC\xDF" + "e\n";
    expected += "Zeile " + n + " gr\x81\xE1" + "e\r\n";
  }
  const RunResult r = Prelmask({"OEM"}, input);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.exit_code, 0);
}

TEST(Prelmask, EveryByteOfLinesInWrittenFormGoesThroughTheMap) {
  // Lines ended by CR LF (which go through the map in runs) of every length from 0 to 40,
  // together holding every byte but CR, LF and Ctrl-Z many times at every place.
  tools::CodePagesInit();
  std::string input = "first\r\n";
  int next = 0;
  for (int round = 0; round < 30; ++round) {
    for (int length = 0; length <= 40; ++length) {
      for (int k = 0; k < length; ++k) {
        char c;
        do {
          c = static_cast<char>(next++ % 256);
        } while (c == '\r' || c == '\n' || c == 26);
        input += c;
      }
      input += "\r\n";
    }
  }
  for (const char* direction : {"OEM", "ANSI"}) {
    std::string expected;
    for (const char c : input) {
      const auto b = static_cast<std::uint8_t>(c);
      expected +=
          c == '\r' || c == '\n'
              ? c
              : static_cast<char>(direction[0] == 'O' ? tools::ByteToOem(b) : tools::ByteToAnsi(b));
    }
    const RunResult r = Prelmask({direction}, input);
    EXPECT_EQ(r.out, expected) << direction;
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST(Prelmask, FullStandardOutputIsARunTimeError) {
  TempDir dir;
  testsupport::RunOptions options;
  options.stdin_data = "a\r\nb\r\n";
  options.stdout_path = testsupport::IsWindowsBuild() ? "Z:\\dev\\full" : "/dev/full";
  const RunResult r = tooltest::Run("prelmask", dir, {"OEM"}, options);
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
}

}  // namespace
