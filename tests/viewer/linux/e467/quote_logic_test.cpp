// The quote logic of edition 4.67 on the module's quote state: the folder lookup at
// every file choice, the seed from the clock in whole seconds, the reading rules with LF
// and Windows-1252, the wrap-around of a sequence and the number chooser's questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shared/quote_file.h"
#include "tests/viewer/linux/e467/e467_world.h"
#include "viewer/linux/lookup/folder_lookup.h"

namespace e467test {
namespace {

using viewer::e467::Quotes;

// Each test sets up quote files and environment variables, drives the shared Quotes state through
// LoadQuote and then compares its fields. LoadQuote(false) picks the file, finds its path and sets
// the quote limit; LoadQuote(true) then fetches a text, so Read counts before it reads. Inputs go
// in through ChosenFile, ChosenQuote, SequenceStep and the file range, and results come back in
// fields such as QuotePath, QuoteLimit and QuoteText. The folder and chooser tests also call the
// lookup functions and the Ask methods directly. Fields keep their values between loads, and
// several tests rely on that.
class QuoteLogicTest : public E467World {
 protected:
  // The PERNOVAL folder qualifies by its zitate.001.
  void SetUp() override {
    E467World::SetUp();
    WriteQuoteFiles(1, 1, 2);
  }

  // Loads file 7 (or `file`) with its number chosen, without text.
  void Count(int file = 7) {
    // With file 0 no number is chosen and LoadQuote draws one between FirstFileNumber and
    // LastFileNumber; the range tests use Count(0) for this.
    Quotes.ChosenFile = file;
    Quotes.LoadQuote(false);
  }
  // Reads quote `quote` of file `file` (counted first, as the handlers do).
  std::string Read(int file, int quote) {
    Count(file);
    // Set between the two loads, when QuoteLimit already holds the count of this file.
    Quotes.ChosenQuote = quote;
    Quotes.LoadQuote(true);
    return Quotes.QuoteText;
  }
  void WriteFile(int n, const std::string& bytes) {
    testsupport::WriteFileBytes(quotes / QuoteFileName(n), bytes);
  }
};

// ---- the folder lookup ----

TEST_F(QuoteLogicTest, PernovalNamingAFolderWithTheTestFileGivesThePathJoinedBySlash) {
  Count(7);
  EXPECT_EQ(Quotes.QuoteFolder, quotes.path() + "/");
  EXPECT_EQ(Quotes.QuotePath, quotes.path() + "/zitate.007");
  EXPECT_EQ(Quotes.FileNumber, 7);
}

TEST_F(QuoteLogicTest, APernovalValueEndingInSlashGivesADoubleSlashThatStillReads) {
  // Files 1 to 7 with four quotes each. File 1 has to be among them, because it is the one that
  // makes the folder qualify, whichever file is read.
  WriteQuoteFiles(1, 7, 4);
  env.Set("PERNOVAL", quotes.path() + "/");
  EXPECT_EQ(Read(7, 3), ShownText(7, 3));
  // The joining slash is added without looking for one already there. The system treats a double
  // slash inside a path as a single one, so the file still opens.
  EXPECT_EQ(Quotes.QuotePath, quotes.path() + "//zitate.007");
}

TEST_F(QuoteLogicTest, WithoutUsablePernovalTheHomeCandidateIsTriedThenTheCurrentFolder) {
  const std::string candidate = home.path() + "/documents/pernoval";
  testsupport::TempDir other;  // a folder without zitate.001
  struct Case {
    const char* what;
    std::optional<std::string> pernoval;
    std::optional<std::string> lower_case_pernoval;
    bool home_holds_quotes;
    std::string expected_path;
  };
  // Variable names are case-sensitive here, so the lower-case one is ignored although its folder
  // would qualify. An empty PERNOVAL leads to the home candidate just as an unset one does. When
  // neither folder qualifies, the path is the bare file name, relative to the current folder.
  const std::vector<Case> cases = {
      {"PERNOVAL without the test file", other.path(), std::nullopt, true,
       candidate + "/zitate.012"},
      {"PERNOVAL unset", std::nullopt, std::nullopt, true, candidate + "/zitate.012"},
      {"only the lower-case name", std::nullopt, quotes.path(), true, candidate + "/zitate.012"},
      {"PERNOVAL empty", std::string(), std::nullopt, true, candidate + "/zitate.012"},
      {"no folder qualifies", other.path(), std::nullopt, false, "zitate.012"},
      {"nothing set, no home folder", std::nullopt, std::nullopt, false, "zitate.012"},
  };
  WriteQuoteFiles(1, 1, 2);  // the PERNOVAL folder of the world: never named below
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both variables are set or unset in every case, since a value left by the case before would
    // change the lookup.
    if (c.pernoval) {
      env.Set("PERNOVAL", *c.pernoval);
    } else {
      env.Unset("PERNOVAL");
    }
    if (c.lower_case_pernoval) {
      env.Set("pernoval", *c.lower_case_pernoval);
    } else {
      env.Unset("pernoval");
    }
    // Removes the candidate of an earlier case, which would otherwise still qualify where
    // home_holds_quotes is false.
    std::filesystem::remove_all(home.path() + "/documents");
    if (c.home_holds_quotes) {
      std::filesystem::create_directories(candidate);
      // Only zitate.001 is written: it alone decides whether the folder qualifies, and the path
      // for file 12 is built although no such file exists.
      testsupport::WriteFileBytes(candidate + "/zitate.001", "a\n");
    }
    Count(12);
    EXPECT_EQ(Quotes.QuotePath, c.expected_path);
    EXPECT_EQ(Quotes.QuoteFolder, c.home_holds_quotes ? candidate + "/" : std::string());
  }
}

TEST_F(QuoteLogicTest, TheFolderIsLookedUpAgainAtEveryFileChoice) {
  testsupport::TempDir later;
  env.Set("PERNOVAL", later.path());
  Count(1);
  EXPECT_EQ(Quotes.QuoteFolder, "");
  EXPECT_EQ(Quotes.QuotePath, "zitate.001");
  // The environment stays as it was and only the test file is new, so a folder remembered from the
  // first Count would fail the checks below.
  testsupport::WriteFileBytes(later / "zitate.001", QuoteFileBody(1, 3));
  Count(1);
  EXPECT_EQ(Quotes.QuoteFolder, later.path() + "/");
  EXPECT_EQ(Quotes.QuoteLimit, 3);
}

TEST_F(QuoteLogicTest, TheHomeFolderFollowsHomeElseTheFolderForTemporaryFiles) {
  struct Case {
    const char* what;
    std::optional<std::string> home, temp, tmp, tmpdir;
    std::string expected;
  };
  // The first variable that is set and not empty wins, in the order HOME, TEMP, TMP, TMPDIR, with
  // /tmp/ as the last resort. A closing slash is added only where it is missing: "/t1" gives
  // "/t1/", while "/t3/" stays.
  const std::vector<Case> cases = {
      {"HOME without slash", "/home/anna", "/t1", std::nullopt, std::nullopt, "/home/anna/"},
      {"HOME with slash", "/home/anna/", std::nullopt, std::nullopt, std::nullopt, "/home/anna/"},
      {"HOME unset: TEMP", std::nullopt, "/t1", "/t2", "/t3", "/t1/"},
      {"HOME empty, TEMP empty: TMP", "", "", "/t2", "/t3", "/t2/"},
      {"only TMPDIR", std::nullopt, std::nullopt, std::nullopt, "/t3/", "/t3/"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "/tmp/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The inner optional keeps "unset" (nullopt) apart from "set but empty" (an empty string);
    // both must be passed over.
    const std::pair<const char*, const std::optional<std::string>*> vars[] = {
        {"HOME", &c.home}, {"TEMP", &c.temp}, {"TMP", &c.tmp}, {"TMPDIR", &c.tmpdir}};
    for (const auto& [name, value] : vars) {
      if (*value) {
        env.Set(name, **value);
      } else {
        env.Unset(name);
      }
    }
    EXPECT_EQ(viewer::lookup::HomeFolder(), c.expected);
  }
}

TEST_F(QuoteLogicTest, WithHomeUnsetTheCandidateLiesInTheFolderForTemporaryFiles) {
  env.Unset("PERNOVAL");
  env.Unset("HOME");
  env.Set("TEMP", home.path());
  std::filesystem::create_directories(home.path() + "/documents/pernoval");
  testsupport::WriteFileBytes(home.path() + "/documents/pernoval/zitate.001", "a\n");
  // The candidate comes back without a closing slash, unlike HomeFolder.
  EXPECT_EQ(viewer::e467::HomeQuoteFolder(), home.path() + "/documents/pernoval");
}

TEST_F(QuoteLogicTest, APernovalValueLongerThan255BytesIsCutTo255) {
  // A folder whose path is exactly 255 bytes long, holding the test file.
  std::string folder = quotes.path() + "/";
  // Fills up the last path component: a prefix of 20 bytes would get 235 times 'q'. The prefix
  // also keeps that component below the 255 bytes that common Linux file systems allow for one
  // name.
  folder += std::string(255 - folder.size(), 'q');
  ASSERT_EQ(folder.size(), 255u);
  std::filesystem::create_directories(folder);
  testsupport::WriteFileBytes(folder + "/zitate.001", "a\n");
  // 255 + 5 = 260 bytes, naming a folder that was never created. The lookup can succeed only if
  // the five bytes of "/more" are cut off.
  env.Set("PERNOVAL", folder + "/more");
  EXPECT_EQ(viewer::e467::EnvQuoteFolder(), folder);
  // The boundary itself: exactly 255 bytes lose nothing.
  env.Set("PERNOVAL", folder);
  EXPECT_EQ(viewer::e467::EnvQuoteFolder(), folder);
}

// ---- file choice and seeding ----

TEST_F(QuoteLogicTest, EveryFileChoiceSeedsFromTheClockInWholeSeconds) {
  WriteQuoteFiles(1, 1, 2);
  platform::RandSeed(7);  // no second of our time
  const auto before = static_cast<std::uint32_t>(platform::ClockSeconds());
  // The file number is given, so no file has to be drawn, yet the seed is set all the same.
  Count(1);
  const auto after = static_cast<std::uint32_t>(platform::ClockSeconds());
  // The second may turn over during Count, so the seed is held between two clock readings instead
  // of being compared with one. A seed still at 7 would fail here.
  EXPECT_GE(platform::CurrentRandSeed(), before);
  EXPECT_LE(platform::CurrentRandSeed(), after);
}

TEST_F(QuoteLogicTest, ARangeOfOneNumberOrBisBelowVonAlwaysGivesVon) {
  struct Case {
    int von, bis;
  };
  // Equal bounds, a reversed range and zero: 9 to 3 gives 9, not a number between them.
  for (const Case c : {Case{5, 5}, Case{9, 3}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.von) + "-" + std::to_string(c.bis));
    Quotes.FirstFileNumber = c.von;
    Quotes.LastFileNumber = c.bis;
    Count(0);
    EXPECT_EQ(Quotes.FileNumber, c.von);
    // The extension is padded to three digits, so 5 gives ".005".
    EXPECT_EQ(Quotes.FileExtension, "." + shared::ZeroPadNumber(c.von, 3));
  }
}

TEST_F(QuoteLogicTest, ARandomFileIsDrawnFromTheSecondsSeedWithinTheRange) {
  Quotes.FirstFileNumber = 3;
  Quotes.LastFileNumber = 6;
  Count(0);
  // The draw that the seed of this second gives: VON + Random(width + 1).
  platform::RandSeed(platform::CurrentRandSeed());
  // The range 3 to 6 has the width 3, so Random(4) adds 0 to 3. Reseeding repeats the sequence
  // from its start, so this has to be the first draw after it.
  EXPECT_EQ(Quotes.FileNumber, 3 + platform::Random(4));
  EXPECT_GE(Quotes.FileNumber, 3);
  EXPECT_LE(Quotes.FileNumber, 6);
}

// ---- reading ----

TEST_F(QuoteLogicTest, ACountLineGivesTheCountWithoutCountingAndNeverEntersAQuote) {
  // Three quotes, but the count line says 2: the count is taken as it stands.
  WriteFile(7, "~2~\na\n###\nb\n###\nc\n");
  Count(7);
  EXPECT_TRUE(Quotes.HasCountLine);
  EXPECT_EQ(Quotes.CountLineValue, 2);
  EXPECT_EQ(Quotes.QuoteLimit, 2);
  EXPECT_EQ(Read(7, 1), "a\n");
  EXPECT_EQ(Read(7, 2), "b\n");
}

TEST_F(QuoteLogicTest, ACountLineThatDoesNotReadOrReadsBelowZeroIsCounted) {
  struct Case {
    const char* first_line;
    int count_line_value;
  };
  // "~x~" and the two lines without a number read as 0, "~-4~" as -4. None of them is usable as a
  // count, so the quotes are counted instead.
  for (const Case& c : {Case{"~x~", 0}, Case{"~-4~", -4}, Case{"~~", 0}, Case{"~", 0}}) {
    SCOPED_TRACE(c.first_line);
    // Two separators divide three quotes; the last one counts although no separator follows it.
    WriteFile(7, std::string(c.first_line) + "\na\n###\nb\n###\nc\n");
    Count(7);
    EXPECT_TRUE(Quotes.HasCountLine);
    EXPECT_EQ(Quotes.CountLineValue, c.count_line_value);
    EXPECT_EQ(Quotes.QuoteLimit, 3);
    // Counted as a line of the first quote, but dropped when a quote is read.
    EXPECT_EQ(Read(7, 1), "a\n");
    EXPECT_EQ(Read(7, 3), "c\n");
  }
}

TEST_F(QuoteLogicTest, AZeroCountLineYieldsTheFallbackWithTheCountPlusOne) {
  WriteFile(7, "~000~\na\n###\nb\n###\nc\n###\nd\n");
  Count(7);
  EXPECT_TRUE(Quotes.CountLineZero);
  EXPECT_EQ(Quotes.QuoteLimit, 4);
  // Cleared so that the check at the end shows the fallback itself setting it.
  Quotes.QuoteLoaded = false;
  Quotes.LoadQuote(true);
  EXPECT_EQ(Quotes.QuoteText, "Leider keine bekannt...\n");
  // Four quotes were counted, and the fallback takes the number after them: 4 + 1 = 5.
  EXPECT_EQ(Quotes.QuoteNumber, 5);
  EXPECT_TRUE(Quotes.QuoteLoaded);
}

TEST_F(QuoteLogicTest, AnEmptyFileHasNoCountLineAndGivesTheFallback) {
  WriteFile(7, "");
  // A stale limit, so that the 0 below must come from counting the empty file.
  Quotes.QuoteLimit = 9;
  Count(7);
  EXPECT_FALSE(Quotes.HasCountLine);
  EXPECT_EQ(Quotes.QuoteCount, 0);
  EXPECT_EQ(Quotes.QuoteLimit, 0);
  Quotes.LoadQuote(true);
  EXPECT_EQ(Quotes.QuoteText, "Leider keine bekannt...\n");
}

TEST_F(QuoteLogicTest, AMissingFileReadsNothingAndKeepsTheQuoteFields) {
  WriteQuoteFiles(1, 3, 4);
  EXPECT_EQ(Read(2, 3), ShownText(2, 3));
  Count(9);  // there is no zitate.009
  EXPECT_EQ(Quotes.FileNumber, 9);
  // Still the count of file 2. A missing file moves FileNumber to 9 but leaves the limit and the
  // quote number, while the text becomes the fallback.
  EXPECT_EQ(Quotes.QuoteLimit, 4);
  Quotes.LoadQuote(true);
  EXPECT_EQ(Quotes.QuoteText, "Leider keine bekannt...\n");
  EXPECT_EQ(Quotes.QuoteNumber, 3);
  EXPECT_TRUE(Quotes.QuoteLoaded);
}

TEST_F(QuoteLogicTest, LinesAreJoinedByLfWhateverTheFileEndsItsLinesWith) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string second_quote;
  };
  // Each case puts the wanted quote second. In Windows-1252 the byte 80 is the euro sign, which
  // becomes the three UTF-8 bytes E2 82 AC. The Ctrl-Z literals are split before "b" because a hex
  // escape would otherwise take that letter as a further digit.
  const std::vector<Case> cases = {
      {"LF", "x\n###\na\nb\n###\ny\n", "a\nb\n"},
      {"CR LF", "x\r\n###\r\na\r\nb\r\n###\r\ny\r\n", "a\nb\n"},
      {"last quote without separator", "x\n###\na\nb", "a\nb\n"},
      {"Windows-1252", "x\n###\n\xE4 \x80 \xDF\n###\n", "\xC3\xA4 \xE2\x82\xAC \xC3\x9F\n"},
      {"Ctrl-Z is an ordinary byte",
       "x\n###\na\x1A"
       "b\n###\ny\n",
       "a\x1A"
       "b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(7, c.bytes);
    EXPECT_EQ(Read(7, 2), c.second_quote);
  }
}

TEST_F(QuoteLogicTest, ASequenceWrapsAroundAtTheQuoteLimit) {
  WriteQuoteFiles(7, 7, 5);
  struct Case {
    int chosen, step, expected;
  };
  // With five quotes, 5 + 1 = 6 passes the limit and becomes 1, and 1 - 1 = 0 becomes 5; the steps
  // from 3 stay inside.
  for (const Case c : {Case{5, +1, 1}, Case{1, -1, 5}, Case{3, +1, 4}, Case{3, -1, 2}}) {
    SCOPED_TRACE(std::to_string(c.chosen) + " " + std::to_string(c.step));
    Count(7);
    Quotes.ChosenQuote = c.chosen;
    Quotes.SequenceStep = c.step;
    Quotes.LoadQuote(true);
    EXPECT_EQ(Quotes.QuoteNumber, c.expected);
    // The number reached is written back as the chosen one, which gives the next step its starting
    // point.
    EXPECT_EQ(Quotes.ChosenQuote, c.expected);
    EXPECT_EQ(Quotes.QuoteText, ShownText(7, c.expected));
  }
}

TEST_F(QuoteLogicTest, AChosenQuoteBeyondTheFileGivesARandomQuoteWhoseNumberIsTaken) {
  WriteQuoteFiles(7, 7, 4);
  Count(7);
  Quotes.QuoteLimit = 20;  // as after counting a larger file
  Quotes.ChosenQuote = 12;
  // 12 is within the limit of 20 but past the four quotes the file holds, so it is the reading
  // that finds no such quote and falls back to a random one.
  Quotes.LoadQuote(true);
  ASSERT_GE(Quotes.QuoteNumber, 1);
  ASSERT_LE(Quotes.QuoteNumber, 4);
  EXPECT_EQ(Quotes.ChosenQuote, Quotes.QuoteNumber);
  EXPECT_EQ(Quotes.QuoteText, ShownText(7, Quotes.QuoteNumber));
}

// ---- the number chooser ----

TEST_F(QuoteLogicTest, TheChooserIsAskedWithCaptionBoundsAndStartValueAndChangesNothing) {
  Quotes.FirstFileNumber = 1;
  Quotes.LastFileNumber = 41;
  Quotes.FileNumber = 7;
  Quotes.QuoteNumber = 12;
  Quotes.QuoteLimit = 20;
  chooser.answer = 15;
  EXPECT_EQ(Quotes.AskQuoteNumber(), 15);
  EXPECT_EQ(chooser.caption, "Spruch");
  EXPECT_EQ(chooser.LowerBound, 1);
  EXPECT_EQ(chooser.UpperBound, 20);
  EXPECT_EQ(chooser.start, 12);
  // A new answer, so that the earlier 15 cannot pass for the reply to the second question.
  chooser.answer = 33;
  EXPECT_EQ(Quotes.AskFileNumber(), 33);
  EXPECT_EQ(chooser.caption, "Datei");
  EXPECT_EQ(chooser.LowerBound, 1);
  EXPECT_EQ(chooser.UpperBound, 41);
  EXPECT_EQ(chooser.start, 7);
  // The answers are only returned. Storing them in ChosenQuote or ChosenFile is left to the
  // caller.
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.ChosenFile, 0);
  EXPECT_EQ(Quotes.FileNumber, 7);
  EXPECT_EQ(Quotes.QuoteNumber, 12);
}

}  // namespace
}  // namespace e467test
