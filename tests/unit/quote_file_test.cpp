#include "shared/quote_file.h"

#include <gtest/gtest.h>

#include "shared/range_marker.h"
#include "tests/support/process.h"

// The unit-test program carries a marker of its own to read back.
PERNOVAL_DEFINE_RANGE_MARKER('0', '0', '7', '1', '2', 'x')

namespace {

TEST(CountLine, Forms) {
  struct Case {
    const char* line;
    bool is_count_line;
    bool parsed;
    int count;
  };
  // A count line has a tilde as its first and as its last character, and a lone "~" meets both
  // conditions. Only what lies between is then parsed: " 5" reads as 5, while "5 " and an empty
  // middle fail although the line still is a count line.
  const Case cases[] = {
      {"~000~", true, true, 0},  {"~0~", true, true, 0},    {"~42~", true, true, 42},
      {"~ 5~", true, true, 5},   {"~5 ~", true, false, 0},  {"~~", true, false, 0},
      {"~", true, false, 0},     {"~abc~", true, false, 0}, {"~-3~", true, true, -3},
      {" ~5~", false, false, 0}, {"", false, false, 0},     {"~5", false, false, 0},
      {"5~", false, false, 0},
  };
  for (const Case& c : cases) {
    shared::CountLine cl = shared::ParseCountLine(c.line);
    EXPECT_EQ(cl.is_count_line, c.is_count_line) << c.line;
    EXPECT_EQ(cl.parsed, c.parsed) << c.line;
    // After a failed parse the value of count is left open, so it is compared only for lines that
    // parsed.
    if (c.parsed) {
      EXPECT_EQ(cl.count, c.count) << c.line;
    }
  }
}

TEST(SeparatorLine, Forms) {
  EXPECT_TRUE(shared::IsSeparatorLine("###"));
  EXPECT_TRUE(shared::IsSeparatorLine("####"));
  EXPECT_TRUE(shared::IsSeparatorLine("### Ende"));
  EXPECT_FALSE(shared::IsSeparatorLine("##"));
  EXPECT_FALSE(shared::IsSeparatorLine(" ###"));
  EXPECT_FALSE(shared::IsSeparatorLine(""));
}

// Counts the quotes of a file from its first line, as the readers do: with the line kept
// (SkipQuoteLine, line by line) and without (PassQuotes, one quote a call and all at
// once); all must give the same count.
int CountQuotes(const std::string& bytes) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "q", bytes);
  platform::TextReader r({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  EXPECT_EQ(r.Open(dir / "q"), 0);
  std::int32_t count = 0, remaining = 0;
  std::string line;
  while (!r.Eof()) shared::SkipQuoteLine(r, line, count, remaining);
  EXPECT_EQ(remaining, -count);
  EXPECT_EQ(r.Reset(), 0);
  std::int32_t passed = 0, left = 0;
  while (!r.Eof()) shared::PassQuotes(r, 1, passed, left);
  EXPECT_EQ(passed, count) << "PassQuotes one by one";
  EXPECT_EQ(r.Reset(), 0);
  std::int32_t all = 0, none_left = 0;
  shared::PassQuotes(r, count + 5, all, none_left);
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(all, count) << "PassQuotes at once";
  EXPECT_EQ(left, -passed);
  return count;
}

TEST(SkipQuoteLine, CountsQuotes) {
  struct Case {
    const char* name;
    std::string bytes;
    int quotes;
  };
  // A separator ends a quote, and so does the end of the file. "A", "##" is one quote because two
  // hashes are plain text, whereas an empty line after a separator already makes a second quote. A
  // separator with nothing before it counts as a quote too.
  const Case cases[] = {
      {"text and separator", "A\r\n###\r\n", 1},
      {"then an empty line", "A\r\n###\r\n\r\n", 2},
      {"separator then text", "###\r\nA\r\n", 2},
      {"lone separator", "###\r\n", 1},
      {"empty file", "", 0},
      {"two quotes, last without separator", "A\r\n###\r\nB\r\n", 2},
      {"count line read as a line", "~x~\r\n", 1},
      {"separator cut by the end", "A\r\n##", 1},
      {"hashes and text on the separator line", "A\r\n###x\r\nB\r\n## \r\n", 2},
      {"ctrl-z hides the rest",
       "A\r\n###\r\n\x1a"
       "B\r\n###\r\n",
       1},
  };
  for (const Case& c : cases) EXPECT_EQ(CountQuotes(c.bytes), c.quotes) << c.name;
}

TEST(SkipQuoteLine, PassesOverToTheWantedQuote) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "q", "~2~\r\nA\r\n###\r\nB\r\n");
  platform::TextReader r;
  ASSERT_EQ(r.Open(dir / "q"), 0);
  std::string line = r.ReadLine();  // the count line
  // remaining is the number of quotes still to pass over. It stops the loop at 0, before the end
  // of the file, with the separator as the last line read and the wanted quote next.
  std::int32_t passed = 0, remaining = 1;
  while (remaining > 0 && !r.Eof()) shared::SkipQuoteLine(r, line, passed, remaining);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(line, "###");
  EXPECT_EQ(r.ReadLine(), "B");
}

TEST(QuoteStarts, GivesTheNearestPlaceBeforeAQuoteWithinABoundedList) {
  shared::QuoteStarts starts;
  EXPECT_EQ(starts.Before(5).passed, 0);  // nothing noted
  constexpr std::int32_t kQuotes = 100000;
  // Offsets are ten times the quote number, so a returned place can be checked from its own passed
  // value.
  for (std::int32_t q = 1; q <= kQuotes; ++q) starts.Note(q, std::uint64_t(q) * 10);
  // 100000 quotes over 1024 places: none more than 2 * 100000 / 1024 quotes away.
  const std::int32_t max_gap =
      2 * kQuotes / static_cast<std::int32_t>(shared::QuoteStarts::kMaxPlaces);
  // The largest gap allowed is 200000 / 1024, which is 195 quotes. A place may lie before the
  // wanted quote but not behind it, since reading on from there would miss the quote.
  for (std::int32_t q : {0, 1, 2, 777, 50000, 99998, 99999}) {
    const auto place = starts.Before(q);
    EXPECT_LE(place.passed, q) << q;
    EXPECT_LE(q - place.passed, max_gap) << q;
    EXPECT_EQ(place.offset, std::uint64_t(place.passed) * 10) << q;
  }
  // The two latest places are always there.
  EXPECT_EQ(starts.Before(kQuotes).passed, kQuotes);
  EXPECT_EQ(starts.Before(kQuotes - 1).passed, kQuotes - 1);
  EXPECT_EQ(starts.Before(kQuotes + 5).passed, kQuotes);
}

TEST(ZeroPadNumber, Examples) {
  struct Case {
    int value, width;
    const char* text;
  };
  // Zeros go in front of the whole text, the minus sign included: -5 at width 3 becomes "0-5". A
  // text already as wide as asked, or wider, stays whole, as 1234 does.
  const Case cases[] = {{7, 3, "007"},     {41, 3, "041"}, {0, 3, "000"}, {999, 3, "999"},
                        {1234, 3, "1234"}, {12, 2, "12"},  {5, 2, "05"},  {5, 0, "5"},
                        {-5, 3, "0-5"},    {-5, 2, "-5"}};
  for (const Case& c : cases) EXPECT_EQ(shared::ZeroPadNumber(c.value, c.width), c.text);
  EXPECT_EQ(shared::QuoteFileName(23), "zitate.023");
  EXPECT_EQ(shared::QuoteFileName(1000), "zitate.1000");
}

TEST(RangeMarker, ReadFromItsOwnBytes) {
  EXPECT_EQ(shared::kRangeMarker[0], 60);
  EXPECT_EQ(shared::kRangeMarker[1], 0x00);
  EXPECT_EQ(shared::kRangeMarker[16], 0xFF);
  // The six characters given to the macro come back as two groups of three, and the x shows that
  // they are not checked for being digits here.
  shared::RangeDigits d = shared::ReadRangeMarker();
  EXPECT_EQ(d.von, "007");
  EXPECT_EQ(d.bis, "12x");
  EXPECT_EQ(shared::RangeMarkerMakerText().size(), 22u);
  // The explicit length takes exactly the bytes 39 to 60, so no terminating zero is needed.
  std::string tail(reinterpret_cast<const char*>(shared::kRangeMarker) + 39, 22);
  EXPECT_EQ(tail, " - VON=<007> BIS=<12x>");
}

TEST(RangeBoundFromDigits, DigitsGiveTheirValueAnythingElseGivesOne) {
  struct Case {
    const char* digits;
    int value;
  };
  // One character that is not a digit, even a blank or a sign, turns the whole result into 1.
  // "000" consists of digits and so keeps its value 0.
  const Case cases[] = {{"001", 1}, {"041", 41}, {"999", 999}, {"000", 0}, {"1a1", 1},
                        {" 41", 1}, {"-41", 1},  {"+41", 1},   {"", 1},    {"\xff\xff\xff", 1}};
  for (const Case& c : cases)
    EXPECT_EQ(shared::RangeBoundFromDigits(c.digits), c.value) << c.digits;
}

TEST(RangeBoundFromNumber, DigitsThatDoNotReadAsANumberGive0) {
  struct Case {
    const char* digits;
    int expected;
  };
  // Here failure gives 0 instead of 1, so "000" and "abc" cannot be told apart by the result.
  for (const Case c :
       {Case{"001", 1}, Case{"041", 41}, Case{"000", 0}, Case{"999", 999}, Case{"0x1", 0},
        Case{"abc", 0}, Case{"4 1", 0}, Case{"", 0}, Case{"   ", 0}}) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(shared::RangeBoundFromNumber(c.digits), c.expected);
  }
}

}  // namespace
