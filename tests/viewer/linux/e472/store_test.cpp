// The quote store of edition 4.72: where it looks for the quote folder (PERNOVAL, the
// home folder's documents/pernoval, the current folder), anew at every file choice;
// code page 850 lines, LF line breaks, seeding from the clock in whole seconds and the
// start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "tests/viewer/linux/e472/e472_world.h"

namespace e472test {
namespace {

using viewer::e472::TPernoval;

class StoreTest : public E472World {
 protected:
  // A folder with "zitate.001" (and file `n` when it is another) made inside `parent`.
  std::string QuoteFolderIn(const testsupport::TempDir& parent, const std::string& relative,
                            int n = 1) {
    const std::string folder = parent / relative;
    std::filesystem::create_directories(folder);
    testsupport::WriteFileBytes(folder + "/zitate.001", QuoteFileBodyLf(1, 2));
    if (n != 1) testsupport::WriteFileBytes(folder + "/" + QuoteFileName(n), QuoteFileBodyLf(n, 2));
    return folder;
  }

  // Reads quote q of file n as a chosen quote (the count of the file bounds the choice).
  void ReadChosen(int n, int q) {
    store->ChosenFile = n;
    store->LoadQuote(false);
    store->ChosenQuote = q;
    store->LoadQuote(true);
  }

  // Chooses file n and returns the path the store would read.
  std::string PathForFile(int n) {
    store->ChosenFile = n;
    store->LoadQuote(false);
    return store->QuotePath;
  }
};

TEST_F(StoreTest, StartValues) {
  TPernoval s;
  EXPECT_EQ(s.SecondsPerQuote, 5);
  EXPECT_EQ(s.QuotesPerShow, 10);
  EXPECT_EQ(s.NewQuoteChoice, 1);
  EXPECT_EQ(s.NewFileChoice, 1);
  EXPECT_TRUE(s.QuoteChoiceUnsaved);
  EXPECT_FALSE(s.FileChoiceUnsaved);
  EXPECT_FALSE(s.QuoteLoaded);
  EXPECT_EQ(s.ChosenFile, 0);
  EXPECT_EQ(s.ChosenQuote, 0);
  EXPECT_EQ(s.PreviousQuoteChoice, 0);
  EXPECT_EQ(s.PreviousFileChoice, 0);
  EXPECT_EQ(s.SequenceStep, 0);
  EXPECT_TRUE(s.QuoteText.empty());
  EXPECT_TRUE(s.QuoteFolder.empty());
  EXPECT_TRUE(s.QuotePath.empty());
}

TEST_F(StoreTest, TheModuleStartUpSeedsFromTheSecondsAndCreatesTheOneStore) {
  bool compared = false;
  for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
    viewer::e472::QuoteServer = nullptr;
    platform::RandSeed(12345);
    const std::int64_t before = platform::ClockSeconds();
    viewer::e472::ZitateServerInit();
    const std::int32_t draw = platform::Random(1000000);
    if (platform::ClockSeconds() != before) continue;  // the second changed: once more
    compared = true;
    ASSERT_NE(viewer::e472::QuoteServer, nullptr);
    EXPECT_EQ(viewer::e472::QuoteServer->NewQuoteChoice, 1);
    // It seeded the generator from the clock's seconds.
    platform::RandSeed(static_cast<std::uint32_t>(before));
    EXPECT_EQ(draw, platform::Random(1000000));
  }
  EXPECT_TRUE(compared);
}

TEST_F(StoreTest, PernovalNamingAFolderWithTheFirstFileGivesThePath) {
  struct Case {
    const char* suffix;  // appended to the folder in PERNOVAL
    const char* joint;   // between the folder and "zitate.007" in the path
  };
  const Case cases[] = {{"", "/"}, {"/", "//"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    env.Set("PERNOVAL", dir.path() + c.suffix);
    // Also the home candidate would qualify: PERNOVAL comes first.
    QuoteFolderIn(home, "documents/pernoval");
    EXPECT_EQ(PathForFile(7), dir.path() + c.joint + "zitate.007");
    EXPECT_EQ(store->QuoteFolder, dir.path() + c.suffix + "/");
    EXPECT_EQ(store->FileNumber, 7);
  }
  // The "//" path reads like the plain one.
  env.Set("PERNOVAL", dir.path() + "/");
  ReadChosen(2, 3);
  EXPECT_EQ(store->QuoteText, QuoteTextOf(2, 3));
}

TEST_F(StoreTest, TheHomeCandidateIsTriedWhenPernovalDoesNotQualify) {
  const std::string home_folder = QuoteFolderIn(home, "documents/pernoval", 12);
  testsupport::TempDir empty;
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"PERNOVAL unset", [&] { env.Unset("PERNOVAL"); }},
      {"PERNOVAL empty", [&] { env.Set("PERNOVAL", ""); }},
      {"PERNOVAL names a folder without zitate.001", [&] { env.Set("PERNOVAL", empty.path()); }},
      {"PERNOVAL names no folder", [&] { env.Set("PERNOVAL", empty / "missing"); }},
      {"PERNOVAL names the file itself", [&] { env.Set("PERNOVAL", dir / "zitate.001"); }},
      {"only the lower-case name is set",
       [&] {
         env.Unset("PERNOVAL");
         env.Set("pernoval", dir.path());
       }},
      {"only a mixed-case name is set",
       [&] {
         env.Unset("PERNOVAL");
         env.Set("Pernoval", dir.path());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    EXPECT_EQ(PathForFile(12), home_folder + "/zitate.012");
    EXPECT_EQ(store->QuoteFolder, home_folder + "/");
    env.Unset("pernoval");
    env.Unset("Pernoval");
  }
}

TEST_F(StoreTest, TheHomeFolderFollowsHomeElseTheTemporaryFolders) {
  env.Unset("PERNOVAL");
  testsupport::TempDir temp;
  const std::string temp_folder = QuoteFolderIn(temp, "documents/pernoval");
  const std::string home_folder = QuoteFolderIn(home, "documents/pernoval");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string home_folder;  // what HomeFolder gives
    std::string quote_folder;
  };
  const Case cases[] = {
      {"HOME without a slash", [&] { env.Set("HOME", home.path()); }, home.path() + "/",
       home_folder + "/"},
      {"HOME with a slash", [&] { env.Set("HOME", home.path() + "/"); }, home.path() + "/",
       home_folder + "/"},
      {"HOME empty, TEMP set",
       [&] {
         env.Set("HOME", "");
         env.Set("TEMP", temp.path());
         env.Set("TMP", home.path());
       },
       temp.path() + "/", temp_folder + "/"},
      {"HOME unset, TEMP empty, TMP set",
       [&] {
         env.Unset("HOME");
         env.Set("TEMP", "");
         env.Set("TMP", temp.path() + "/");
         env.Set("TMPDIR", home.path());
       },
       temp.path() + "/", temp_folder + "/"},
      {"HOME unset, TMPDIR set",
       [&] {
         env.Unset("HOME");
         env.Unset("TEMP");
         env.Unset("TMP");
         env.Set("TMPDIR", temp.path());
       },
       temp.path() + "/", temp_folder + "/"},
      {"nothing set",
       [&] {
         env.Unset("HOME");
         env.Unset("TEMP");
         env.Unset("TMP");
         env.Unset("TMPDIR");
       },
       "/tmp/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    EXPECT_EQ(viewer::e472::HomeFolder(), c.home_folder);
    if (c.quote_folder.empty()) continue;  // /tmp/documents/pernoval is not ours to make
    EXPECT_EQ(viewer::e472::HomeQuoteFolder() + "/", c.quote_folder);
    PathForFile(1);
    EXPECT_EQ(store->QuoteFolder, c.quote_folder);
  }
}

TEST_F(StoreTest, WithoutAQualifyingFolderTheFileIsSoughtInTheCurrentFolder) {
  env.Unset("PERNOVAL");
  std::filesystem::create_directories(home / "documents/pernoval");  // without zitate.001
  testsupport::TempDir current;
  testsupport::WriteFileBytes(current / "zitate.012", "aus dem aktuellen Ordner\n###\n");
  ScopedCurrentFolder in(current.path());
  ReadChosen(12, 1);
  EXPECT_EQ(store->QuotePath, "zitate.012");
  EXPECT_EQ(store->QuoteFolder, "");
  EXPECT_EQ(store->QuoteText, "aus dem aktuellen Ordner\n");
}

TEST_F(StoreTest, ALongPernovalIsCutTo255BytesAndThenTested) {
  std::string folder = dir.path();
  while (folder.size() < 255) folder += '/';  // the same folder, named in 255 bytes
  ASSERT_EQ(folder.size(), 255u);
  env.Set("PERNOVAL", folder + "gone");
  EXPECT_EQ(viewer::e472::EnvQuoteFolder(), folder);
  EXPECT_EQ(PathForFile(3), folder + "/zitate.003");
}

TEST_F(StoreTest, TheFolderIsLookedUpAgainAtEveryFileChoice) {
  const std::string home_folder = home / "documents/pernoval";
  std::filesystem::create_directories(home_folder);
  testsupport::WriteFileBytes(home_folder + "/zitate.002", QuoteFileBodyLf(2, 4));
  testsupport::TempDir current;
  ScopedCurrentFolder in(current.path());
  store->ChosenFile = 2;

  // PERNOVAL qualifies.
  store->LoadQuote(false);
  EXPECT_EQ(store->QuotePath, dir / "zitate.002");
  EXPECT_EQ(store->QuoteLimit, kQuotesPerFile);

  // Its zitate.001 goes away: the home folder does not qualify yet, the current folder
  // holds nothing; the count of the last file stays.
  std::filesystem::remove(dir / "zitate.001");
  store->LoadQuote(false);
  EXPECT_EQ(store->QuotePath, "zitate.002");
  EXPECT_EQ(store->QuoteLimit, kQuotesPerFile);
  store->LoadQuote(true);
  EXPECT_EQ(store->QuoteText, "Leider keine bekannt...\n");

  // The home folder gets its zitate.001.
  testsupport::WriteFileBytes(home_folder + "/zitate.001", QuoteFileBodyLf(1, 1));
  store->LoadQuote(false);
  EXPECT_EQ(store->QuotePath, home_folder + "/zitate.002");
  EXPECT_EQ(store->QuoteLimit, 4);

  // PERNOVAL's zitate.001 comes back.
  testsupport::WriteFileBytes(dir / "zitate.001", QuoteFileBodyLf(1, kQuotesPerFile));
  ReadChosen(2, 5);
  EXPECT_EQ(store->QuotePath, dir / "zitate.002");
  EXPECT_EQ(store->QuoteText, QuoteTextOf(2, 5));
}

TEST_F(StoreTest, QuoteLinesAreReadInCodePage850AndJoinedWithLf) {
  struct Case {
    const char* what;
    std::string body;
    std::string text;  // quote 2
  };
  const Case cases[] = {
      {"LF",
       "eins\n###\na\x84"
       "b\x94\x81\n\xE1\x8E\x99\x9A \xE4\n###\ndrei\n",
       "aäböü\nßÄÖÜ õ\n"},
      {"CR LF",
       "eins\r\n###\r\na\x84"
       "b\x94\x81\r\n\xE1\x8E\x99\x9A \xE4\r\n###\r\ndrei\r\n",
       "aäböü\nßÄÖÜ õ\n"},
      {"Ctrl-Z is an ordinary character",
       "eins\x1A\n###\nzwei\x1A"
       "drei\n###\n",
       "zwei\x1A"
       "drei\n"},
      {"the last quote without a separator", "eins\n###\nzwei\nzeilen", "zwei\nzeilen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteFileBytes(dir / "zitate.002", c.body);
    ReadChosen(2, 2);
    EXPECT_EQ(store->QuoteText, c.text);
    EXPECT_EQ(store->QuoteNumber, 2);
    EXPECT_EQ(store->QuoteText.find('\r'), std::string::npos);
  }
}

TEST_F(StoreTest, OemLineToUtf8KeepsAsciiAndConvertsEveryHighByte) {
  EXPECT_EQ(viewer::e472::OemLineToUtf8("Gr\x81\xE1"
                                        "e, M\x81nchen!"),
            "Grüße, München!");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = viewer::e472::OemLineToUtf8(all);
  // 128 single bytes and 128 characters of two or three bytes: no byte is dropped.
  EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
  std::size_t characters = 0;
  for (unsigned char ch : utf8)
    if ((ch & 0xC0) != 0x80) ++characters;
  EXPECT_EQ(characters, 256u);
}

TEST_F(StoreTest, TheFallbackTextEndsInLf) {
  store->ChosenFile = 9;  // not there
  store->LoadQuote(true);
  EXPECT_EQ(store->QuoteText, "Leider keine bekannt...\n");
  EXPECT_EQ(store->FileNumber, 9);
  EXPECT_EQ(store->QuotePath, dir / "zitate.009");
}

TEST_F(StoreTest, TheParameterTextHasLfLineBreaks) {
  struct Case {
    int chosen_file, file_number, chosen_quote, quote_number;
    const char* text;
  };
  const Case cases[] = {
      {0, 7, 0, 12, "(zufällige)  Sprüche  d a t e i : 07\n\nzufälliger  S p r u c h : 012\n"},
      {23, 7, 5, 12, " Sprüche  d a t e i : 23\n\nausgewählter  S p r u c h : 005\n"},
      {123, 7, 0, 1234, " Sprüche  d a t e i : 123\n\nzufälliger  S p r u c h : 1234\n"},
  };
  for (const Case& c : cases) {
    store->ChosenFile = c.chosen_file;
    store->FileNumber = c.file_number;
    store->ChosenQuote = c.chosen_quote;
    store->QuoteNumber = c.quote_number;
    EXPECT_EQ(store->ParameterText(), c.text);
  }
}

TEST_F(StoreTest, ZeroPadNumberIsAnOperationOfTheStore) {
  EXPECT_EQ(TPernoval::ZeroPadNumber(7, 3), "007");
  EXPECT_EQ(TPernoval::ZeroPadNumber(42, 2), "42");
  EXPECT_EQ(TPernoval::ZeroPadNumber(1234, 3), "1234");
  EXPECT_EQ(store->ZeroPadNumber(0, 2), "00");
}

TEST_F(StoreTest, EveryFileChoiceSeedsFromTheClockInWholeSeconds) {
  // Files 1 to 36 with the same count, so that a quote number depends on the draw only.
  for (int n = 1; n <= 36; ++n)
    testsupport::WriteFileBytes(dir / QuoteFileName(n), QuoteFileBodyLf(n, 50));
  store->FirstFileNumber = 1;
  store->LastFileNumber = 36;
  bool compared = false;
  for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
    const std::int64_t before = platform::ClockSeconds();
    platform::RandSeed(12345);
    store->LoadQuote(true);
    const int file = store->FileNumber;
    const int quote = store->QuoteNumber;
    const std::string text = store->QuoteText;
    platform::RandSeed(54321);
    store->LoadQuote(true);
    const std::int64_t after = platform::ClockSeconds();
    if (before != after) continue;  // the second changed in between: once more
    compared = true;
    EXPECT_EQ(store->FileNumber, file);
    EXPECT_EQ(store->QuoteNumber, quote);
    EXPECT_EQ(store->QuoteText, text);
    EXPECT_GE(file, 1);
    EXPECT_LE(file, 36);
    // The draw is the first of a generator seeded with the clock's seconds.
    platform::RandSeed(static_cast<std::uint32_t>(before));
    EXPECT_EQ(file, 1 + platform::Random(36));
  }
  EXPECT_TRUE(compared);
}

}  // namespace
}  // namespace e472test
