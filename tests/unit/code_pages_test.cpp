#include "tools/common/code_pages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/codepage.h"

namespace {

// Rows whose character exists in both code pages but which are left without a pair.
const std::set<int> kLeftBlank = {166, 170, 207, 208, 209, 221, 222, 231,
                                  232, 238, 239, 240, 247, 249, 250, 255};
// Rows that pair another character: OEM byte -> ANS byte in the table.
const std::map<int, int> kOtherPairs = {{167, 248}, {245, 162}, {248, 164}, {252, 178}, {253, 179}};

std::string Row(int n) {
  return std::string(tools::CodePageTable[n], tools::kCodePageRowLength);
}

std::string Ans(int n) {
  return Row(n).substr(8, 3);
}

char Ric(int n) {
  return Row(n)[16];
}

// The Windows-1252 byte of the code-page-850 character of an OEM byte, or -1.
int AnsiByteOf(int oem) {
  const char32_t cp = platform::Cp850ToUnicode(static_cast<unsigned char>(oem));
  for (int b = 128; b <= 255; ++b)
    if (platform::Cp1252ToUnicode(static_cast<unsigned char>(b)) == cp) return b;
  return -1;
}

class CodePages : public ::testing::Test {
 protected:
  void SetUp() override { tools::CodePagesInit(); }
};

TEST_F(CodePages, RowLayout) {
  EXPECT_STREQ(tools::CodePageTable[0], "NR  CHR ANS OEM RIC");
  for (int n = 1; n <= 255; ++n) {
    ASSERT_EQ(std::strlen(tools::CodePageTable[n]), 19u) << n;
    const std::string row = Row(n);
    char number[4];
    std::snprintf(number, sizeof number, "%03d", n);
    EXPECT_EQ(row.substr(0, 3), number) << "NR of row " << n;
    EXPECT_EQ(row.substr(12, 3), number) << "OEM of row " << n;
    EXPECT_EQ(static_cast<unsigned char>(row[4]), n <= 32 ? ' ' : n) << "CHR of row " << n;
    for (int blank : {3, 5, 6, 7, 11, 15, 17, 18}) EXPECT_EQ(row[blank], ' ') << n << " " << blank;
    const std::string ans = row.substr(8, 3);
    const bool digits = std::isdigit(static_cast<unsigned char>(ans[0])) &&
                        std::isdigit(static_cast<unsigned char>(ans[1])) &&
                        std::isdigit(static_cast<unsigned char>(ans[2]));
    EXPECT_TRUE(ans == "   " ? Ric(n) == ' ' : digits && Ric(n) != ' ') << "row " << n;
  }
}

TEST_F(CodePages, RowKinds) {
  // The rows below 128: nothing paired but the percent sign.
  for (int n = 1; n <= 127; ++n) {
    if (n == 37) continue;
    EXPECT_EQ(Ans(n), "   ") << n;
    EXPECT_EQ(Ric(n), ' ') << n;
  }
  EXPECT_EQ(Row(37), "037 %   128 037 A  ");
  EXPECT_EQ(Row(1), "001         001    ");
  EXPECT_EQ(Row(65), "065 A       065    ");
  EXPECT_EQ(Row(132), "132 \x84   228 132 B  ");
  EXPECT_EQ(Row(196), "196 \xC4       196    ");
  EXPECT_EQ(Row(167), "167 \xA7   248 167 B  ");

  for (int n = 128; n <= 255; ++n) {
    const int ansi = AnsiByteOf(n);
    if (kOtherPairs.count(n)) {
      EXPECT_EQ(Ric(n), 'B') << n;
      EXPECT_EQ(std::stoi(Ans(n)), kOtherPairs.at(n)) << n;
      EXPECT_NE(kOtherPairs.at(n), ansi) << n;
    } else if (kLeftBlank.count(n)) {
      EXPECT_NE(ansi, -1) << "row " << n << " has a counterpart but is left blank";
      EXPECT_EQ(Ans(n), "   ") << n;
      EXPECT_EQ(Ric(n), ' ') << n;
    } else if (ansi == -1) {
      // Shades, box drawing, blocks, dotless i, double low line, black square.
      EXPECT_EQ(Ans(n), "   ") << n;
      EXPECT_EQ(Ric(n), ' ') << n;
    } else {
      EXPECT_EQ(Ric(n), 'B') << n;
      EXPECT_EQ(std::stoi(Ans(n)), ansi) << n;
    }
  }
  // The characters without a Windows-1252 counterpart that the rows leave blank.
  for (int n : {176, 177, 178, 179, 196, 197, 205, 213, 219, 223, 242, 254})
    EXPECT_EQ(AnsiByteOf(n), -1) << n;
}

TEST_F(CodePages, ByteMaps) {
  struct Case {
    int from;
    int to_ansi;  // ByteToAnsi(from)
    int to_oem;   // ByteToOem(from)
  };
  const Case cases[] = {
      {0, 0, 0},        // never mapped
      {37, 128, 37},    // the percent sign becomes the euro sign, one way only
      {128, 199, 128},  // OEM C cedilla; ANSI 128 (euro) passes
      {132, 228, 132},  // OEM a umlaut
      {228, 245, 132},  // ANSI a umlaut
      {148, 246, 148},  // OEM o umlaut
      {129, 252, 129},  // OEM u umlaut
      {246, 247, 148},  // ANSI o umlaut
      {225, 223, 160},  // OEM sharp s; ANSI a acute
      {252, 178, 129},  // OEM superscript three goes to superscript two
      {253, 179, 236},  // OEM superscript two goes to superscript three
      {178, 178, 252},  // ANSI superscript two comes from row 252
      {179, 179, 253},  // ANSI superscript three comes from row 253
      {155, 248, 155},  // OEM o with stroke
      {248, 164, 167},  // OEM degree to the currency sign; ANSI 248: the later row 167
      {162, 243, 245},  // ANSI cent: the later row 245
      {189, 162, 171},  // OEM cent
      {245, 162, 228},  // OEM section sign goes to the cent sign
      {167, 248, 167},  // OEM masculine ordinal; ANSI section sign passes
      {164, 241, 248},  // ANSI currency sign comes from row 248
      {196, 196, 142},  // OEM box-drawing line passes; ANSI A umlaut
      {160, 225, 160},  // ANSI no-break space passes (row 255 is left blank)
      {176, 176, 176},  // OEM shade; ANSI degree passes
      {186, 186, 186},  // OEM box drawing; ANSI masculine ordinal passes
      {166, 166, 166},  // row left blank; ANSI broken bar passes (row 221 is blank)
      {255, 255, 152},  // row left blank; ANSI y diaeresis
      {254, 254, 254},  // OEM black square; ANSI thorn passes (row 231 is blank)
      {65, 65, 65},    {127, 127, 127},
  };
  for (const Case& c : cases) {
    const auto b = static_cast<std::uint8_t>(c.from);
    EXPECT_EQ(tools::ByteToAnsi(b), c.to_ansi) << "ByteToAnsi(" << c.from << ")";
    EXPECT_EQ(tools::ByteToOem(b), c.to_oem) << "ByteToOem(" << c.from << ")";
  }
  // OEM 155 (o with stroke) goes to ANSI 248, which comes back as OEM 167.
  EXPECT_EQ(tools::ByteToOem(tools::ByteToAnsi(155)), 167);
}

TEST_F(CodePages, MapsFollowTheTable) {
  int oem_entries = 0;
  int ansi_entries = 0;
  for (int b = 0; b <= 255; ++b) {
    if (tools::OemToAnsiTable[b] > 0) ++oem_entries;
    if (tools::AnsiToOemTable[b] > 0) ++ansi_entries;
  }
  int pairs = 0;
  for (int n = 128; n <= 255; ++n) pairs += Ric(n) == 'B';
  EXPECT_EQ(oem_entries, pairs + 1);   // and the percent sign
  EXPECT_EQ(ansi_entries, pairs - 2);  // two ANS values are named twice; the later row wins
  EXPECT_EQ(tools::OemToAnsiTable[0], 0);
  EXPECT_EQ(tools::AnsiToOemTable[0], 0);
  // Below 128 only the percent sign is mapped, and only towards ANSI.
  for (int b = 1; b < 128; ++b) {
    EXPECT_EQ(tools::OemToAnsiTable[b], b == 37 ? 128 : 0) << b;
    EXPECT_EQ(tools::AnsiToOemTable[b], 0) << b;
  }
  for (int b : {128, 160, 167, 176, 186}) EXPECT_EQ(tools::AnsiToOemTable[b], 0) << b;
}

TEST_F(CodePages, Texts) {
  EXPECT_EQ(tools::TextToAnsi(""), "");
  EXPECT_EQ(tools::TextToOem(""), "");
  EXPECT_EQ(tools::TextToAnsi("gr\x81\xE1 100%"), "gr\xFC\xDF 100\x80");
  EXPECT_EQ(tools::TextToOem("gr\xFC\xDF 100% \x80"), "gr\x81\xE1 100% \x80");
  const std::string long_text(255, '\x84');
  EXPECT_EQ(tools::TextToAnsi(long_text), std::string(255, '\xE4'));
  const std::string with_nul("a\0b", 3);
  EXPECT_EQ(tools::TextToOem(with_nul), with_nul);
}

}  // namespace
