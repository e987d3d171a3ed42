// The quote store of the viewer 4.81 on real quote files in a temporary folder.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/system.h"
#include "tests/support/process.h"
#include "tests/viewer/e481/model/fake_locator_services.h"
#include "viewer/common/number_chooser.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

namespace {

using viewer::TPernoval;

// Records what the store asks and answers with a scripted value (or the start value,
// as when the window is left with Esc).
class FakeChooser : public viewer::NumberChooser {
 public:
  struct Question {
    std::string caption;
    std::int32_t lower, upper, start;
  };
  std::vector<Question> questions;
  std::vector<std::int32_t> answers;  // taken in order; none left: the start value

  void SetChooserCaption(const std::string& caption) override { caption_ = caption; }
  // The question is recorded before Value is overwritten, so start is what the store offered.
  // Answers are handed over without regard to the bounds, which lets a test see what the store
  // itself does with a number such as 99.
  void ShowChooserModal() override {
    questions.push_back({caption_, LowerBound, UpperBound, Value});
    if (!answers.empty()) {
      Value = answers.front();
      answers.erase(answers.begin());
    }
  }

 private:
  std::string caption_;
};

// n quotes "<tag>1" .. "<tag>n", separated by separator lines, CR LF line ends.
std::string Quotes(int n, const std::string& tag = "q") {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    // The separator stands between quotes, not after the last one: Quotes(2) is q1, a ### line and
    // q2.
    if (i > 1) text += "###\r\n";
    text += tag + std::to_string(i) + "\r\n";
  }
  return text;
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// A store on a fake locator but with real quote files. The server is declared last and so
// destroyed first, while the fake, the database and the chooser it was given still exist; anything
// else it refers to belongs above it.
struct Store {
  modeltest::FakeLocatorServices fake;
  viewer::TZitateDB db;
  testsupport::TempDir dir;
  FakeChooser chooser;
  std::unique_ptr<TPernoval> server;

  Store() {
    viewer::LocatorOptions options = modeltest::FakeOptions(fake, db);
    // The quote files are opened through the real file system, so their paths need the delimiter
    // of the running platform.
    options.path_delim = testsupport::PathDelim();
    server = std::make_unique<TPernoval>(options);
    // Set after construction, because the search in the constructor finds nothing on the empty
    // fake.
    server->QuoteFolder = dir.path();
    server->Chooser = &chooser;
    // With equal bounds, a random file choice (ChosenFile 0) gives file 1.
    server->FirstFileNumber = 1;
    server->LastFileNumber = 1;
  }
  // Pads to three digits: 7 gives "zitate.007", 12 gives "zitate.012". The prefix fits numbers
  // from 1 to 99; 123 would become "zitate.0123".
  void Write(int file, const std::string& bytes) {
    testsupport::WriteFileBytes(
        dir / ("zitate." + std::string(file < 10 ? "00" : "0") + std::to_string(file)), bytes);
  }
  TPernoval& s() { return *server; }
};

const std::string kFallback = "Leider keine bekannt...\r\n";

TEST(QuoteStore, StartValues) {
  Store st;
  TPernoval& s = st.s();
  EXPECT_EQ(s.QuoteText, "");
  EXPECT_EQ(s.SecondsPerQuote, 5);
  EXPECT_EQ(s.QuotesPerShow, 10);
  EXPECT_EQ(s.ChosenQuote, 0);
  EXPECT_EQ(s.ChosenFile, 0);
  EXPECT_EQ(s.QuoteLimit, 0);
  EXPECT_EQ(s.PreviousQuoteChoice, 0);
  EXPECT_EQ(s.PreviousFileChoice, 0);
  EXPECT_EQ(s.SequenceStep, 0);
  EXPECT_FALSE(s.QuoteLoaded);
  EXPECT_TRUE(s.QuoteChoiceUnsaved);
  EXPECT_FALSE(s.FileChoiceUnsaved);
}

struct CountCase {
  const char* name;
  std::string bytes;
  std::int32_t limit;  // QuoteLimit after a load without text
  bool has_count_line;
  bool count_line_zero;
};

TEST(QuoteStore, CountLineAndCounting) {
  // A positive number in the count line is believed even when it is wrong: "~2~" before three
  // quotes gives 2. With any other content the quotes are counted, one more than there are
  // separators. A separator in the first line therefore gives 2, the first quote being empty,
  // while an empty file gives 0.
  const std::vector<CountCase> cases = {
      {"no count line", Quotes(3), 3, false, false},
      {"count line used", "~2~\r\n" + Quotes(3), 2, true, false},
      {"count line promising more", "~005~\r\n" + Quotes(2), 5, true, false},
      {"zero count line: quotes counted", "~000~\r\n" + Quotes(2), 2, true, true},
      {"negative count: counted", "~-4~\r\n" + Quotes(2), 2, true, false},
      {"letters: counted", "~x1~\r\n" + Quotes(3), 3, true, false},
      {"two adjacent tildes: counted", "~~\r\n" + Quotes(1), 1, true, false},
      {"single tilde is a count line", "~\r\n" + Quotes(2), 2, true, false},
      {"empty first line is no count line", "\r\n" + Quotes(2), 2, false, false},
      {"empty file", "", 0, false, false},
      {"separator right at the start", "###\r\nq1\r\n", 2, false, false},
      {"last line without line end", "a\r\n###\r\nb", 2, false, false},
      {"LF line ends", "a\n###\nb\n", 2, false, false},
      {"Ctrl-Z ends the file", "a\r\n###\r\nb\r\n\x1a###\r\nc\r\n", 2, false, false},
  };
  for (const CountCase& c : cases) {
    Store st;
    st.Write(1, c.bytes);
    st.s().LoadQuote(false);
    EXPECT_EQ(st.s().QuoteLimit, c.limit) << c.name;
    EXPECT_EQ(st.s().HasCountLine, c.has_count_line) << c.name;
    EXPECT_EQ(st.s().CountLineZero, c.count_line_zero) << c.name;
    EXPECT_EQ(st.s().QuoteText, "") << c.name;  // every file choice empties the text
    EXPECT_FALSE(st.s().QuoteLoaded) << c.name;
  }
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::int32_t chosen;  // ChosenQuote before the read (QuoteLimit from a load before)
  std::string text;
  std::int32_t number;
  std::int32_t chosen_after;
};

TEST(QuoteStore, ReadQuote) {
  // With "~5~" before two quotes, number 4 lies within the promised count, so it is kept and reads
  // as the fallback. After a zero count line the number ends one past the count: two quotes are
  // counted, the read arrives at 3, finds nothing there and stores 3 as the choice. A choice of 0
  // stays 0 although quote 1 was drawn. Byte 0x81 has no character in Windows-1252 and becomes
  // U+0081.
  const std::vector<ReadCase> cases = {
      {"two lines", Crlf({"a", "b"}), 1, "a\r\nb\r\n", 1, 1},
      {"second of three", Quotes(3), 2, "q2\r\n", 2, 2},
      {"last quote ends at the end of the file", "a\r\n###\r\nlast", 2, "last\r\n", 2, 2},
      {"Windows-1252 to UTF-8", Crlf({"\xE4\xF6\xFC\xC4\xD6\xDC\xDF \x80 \x81"}), 1,
       "äöüÄÖÜß € \xC2\x81\r\n", 1, 1},
      {"count line never in the text", "~2~\r\nfirst\r\n###\r\nsecond\r\n", 1, "first\r\n", 1, 1},
      {"negative count line dropped by the read", "~-1~\r\nfirst\r\n###\r\nsecond\r\n", 1,
       "first\r\n", 1, 1},
      {"empty quote gives the fallback", "a\r\n###\r\n###\r\nc\r\n", 2, kFallback, 2, 2},
      {"count promises more than the file holds", "~5~\r\n" + Quotes(2), 4, kFallback, 4, 4},
      {"zero count line", "~000~\r\n" + Quotes(2), 1, kFallback, 3, 3},
      {"chosen above the count: random within the file", Quotes(1), 0, "q1\r\n", 1, 0},
      {"separator line with more text", "a\r\n### x\r\nb\r\n", 2, "b\r\n", 2, 2},
      {"empty lines inside a quote stay", "a\r\n\r\nb\r\n", 1, "a\r\n\r\nb\r\n", 1, 1},
  };
  for (const ReadCase& c : cases) {
    Store st;
    TPernoval& s = st.s();
    st.Write(1, c.bytes);
    // This load sets QuoteLimit for the file; the quote is chosen afterwards, and the second load
    // reads its text.
    s.LoadQuote(false);
    s.ChosenQuote = c.chosen;
    s.LoadQuote(true);
    EXPECT_EQ(s.QuoteText, c.text) << c.name;
    EXPECT_EQ(s.QuoteNumber, c.number) << c.name;
    EXPECT_EQ(s.ChosenQuote, c.chosen_after) << c.name;
    EXPECT_TRUE(s.QuoteLoaded) << c.name;
    EXPECT_EQ(s.FileNumber, 1) << c.name;
    EXPECT_FALSE(s.QuoteFile.IsOpen()) << c.name;
  }
}

TEST(QuoteStore, NoQuoteInTheFileKeepsTheFlagAndNumbers) {
  for (const std::string& bytes : {std::string(), std::string("~000~\r\n")}) {
    Store st;
    TPernoval& s = st.s();
    st.Write(1, bytes);
    // The 9 shows whether the read touched the number. An empty file has nothing to draw, so 9 and
    // the cleared QuoteLoaded stay. With "~000~" the number becomes 1 + 1 = 2, past the end; the
    // text is the fallback, yet the quote counts as loaded.
    s.QuoteNumber = 9;
    s.LoadQuote(true);
    EXPECT_EQ(s.QuoteText, kFallback);
    EXPECT_EQ(s.QuoteNumber, bytes.empty() ? 9 : 2);  // the zero file counts one quote
    EXPECT_EQ(s.QuoteLoaded, !bytes.empty());
  }
}

TEST(QuoteStore, MissingFile) {
  Store st;
  TPernoval& s = st.s();
  st.Write(3, Quotes(4));
  s.ChosenFile = 3;
  s.LoadQuote(false);
  s.LoadQuote(true);
  ASSERT_TRUE(s.QuoteLoaded);
  const std::int32_t number = s.QuoteNumber;
  s.ChosenFile = 7;  // no such file
  // For a missing file the store moves FileNumber and the path to file 7 but leaves QuoteLimit,
  // QuoteNumber and QuoteLoaded as file 3 left them. A true QuoteLoaded is therefore no proof that
  // the text came from the current file.
  s.LoadQuote(false);
  EXPECT_EQ(s.QuoteLimit, 4);
  EXPECT_EQ(s.FileNumber, 7);
  s.LoadQuote(true);
  EXPECT_EQ(s.QuoteText, kFallback);
  EXPECT_EQ(s.QuoteNumber, number);
  EXPECT_TRUE(s.QuoteLoaded);
  EXPECT_EQ(s.FileNumber, 7);
  EXPECT_EQ(s.QuoteMarkerName, st.dir / "zitate.007");
}

TEST(QuoteStore, MissingStartFileGivesChooserBoundsOneAndZero) {
  Store st;
  TPernoval& s = st.s();
  s.LoadQuote(false);  // as at the main window's creation
  EXPECT_EQ(s.QuoteLimit, 0);
  // 5 lies above the upper bound 0 and the fake passes it on, so lowering it to QuoteLimit is the
  // work of the store.
  st.chooser.answers = {5};
  s.EnterQuoteNumber();
  ASSERT_EQ(st.chooser.questions.size(), 1u);
  EXPECT_EQ(st.chooser.questions[0].caption, "Spruch");
  EXPECT_EQ(st.chooser.questions[0].lower, 1);
  EXPECT_EQ(st.chooser.questions[0].upper, 0);
  EXPECT_EQ(st.chooser.questions[0].start, 0);
  EXPECT_EQ(s.ChosenQuote, 0);  // lowered to 0: random
}

TEST(QuoteStore, QuoteFilePathGoesToQuoteMarkerName) {
  Store st;
  TPernoval& s = st.s();
  s.FirstFileNumber = s.LastFileNumber = 12;
  s.LoadQuote(false);
  EXPECT_EQ(s.FileExtension, ".012");
  EXPECT_EQ(s.QuoteMarkerName, st.dir / "zitate.012");
  s.QuoteFolder.clear();
  // 123 lies outside the range 12 to 12: the range limits the random choice, not a file that was
  // chosen.
  s.ChosenFile = 123;
  s.LoadQuote(false);
  EXPECT_EQ(s.QuoteMarkerName, "zitate.123");
}

TEST(QuoteStore, RandomFileRange) {
  struct Case {
    std::int32_t von, bis;
    std::int32_t low, high;
  };
  // Bounds in the wrong order are not swapped: 9 to 3 gives 9 at each draw.
  const Case cases[] = {{4, 4, 4, 4}, {9, 3, 9, 9}, {1, 41, 1, 41}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Store st;
    TPernoval& s = st.s();
    s.FirstFileNumber = c.von;
    s.LastFileNumber = c.bis;
    // No quote file is written here; FileNumber is set whether or not the file can be opened.
    for (int i = 0; i < 30; ++i) {
      s.LoadQuote(false);
      EXPECT_GE(s.FileNumber, c.low);
      EXPECT_LE(s.FileNumber, c.high);
    }
  }
}

TEST(QuoteStore, SeededFromTheTickAtEveryFileChoice) {
  Store st;
  platform::RandSeed(12345);
  st.s().LoadQuote(false);
  const std::uint32_t tick = platform::TickCountMs();
  const std::uint32_t seed = platform::CurrentRandSeed();
  EXPECT_NE(seed, 12345u);
  // The tick is read after the load, so the difference is the time passed since the seeding.
  // Unsigned subtraction also holds across a wrap of the counter: tick 5 minus seed 4294967290 is
  // 11.
  EXPECT_LE(tick - seed, 1000u);
}

// The engine with a fixed seed: two file choices draw the same numbers, as two choices
// within one tick of the real counter do.
class FixedSeedStore : public viewer::QuoteEngine {
 public:
  FixedSeedStore() : QuoteEngine(Traits()) {}
  // Static because it supplies the argument of the base constructor, when no FixedSeedStore object
  // exists yet. It takes the 4.81 traits and replaces the seeding alone.
  static viewer::QuoteEditionTraits Traits() {
    viewer::QuoteEditionTraits traits = viewer::Edition481Traits();
    traits.seed_random = [] { platform::RandSeed(777); };
    return traits;
  }
  std::string folder;

 protected:
  // The engine gets the path of its quote file from here, so folder has to be set before the first
  // load.
  std::string QuotePathFor(const std::string& file_name) override {
    return folder + testsupport::PathDelim() + file_name;
  }
};

TEST(QuoteStore, SameSeedSameChoices) {
  testsupport::TempDir dir;
  for (int f = 1; f <= 9; ++f)
    testsupport::WriteFileBytes(dir / ("zitate.00" + std::to_string(f)), Quotes(50));
  FixedSeedStore s;
  s.folder = dir.path();
  s.FirstFileNumber = 1;
  s.LastFileNumber = 9;
  s.QuoteLimit = 50;
  s.LoadQuote(true);
  const std::int32_t file = s.FileNumber;
  const std::int32_t quote = s.QuoteNumber;
  const std::string text = s.QuoteText;
  for (int i = 0; i < 5; ++i) {
    // LoadQuote chooses a file again and thereby seeds with 777 again, so the seed set here must
    // have no effect. There are 9 * 50 = 450 pairs of file and quote, which makes equal results by
    // chance unlikely.
    platform::RandSeed(static_cast<std::uint32_t>(i));  // disturbed between the choices
    s.LoadQuote(true);
    EXPECT_EQ(s.FileNumber, file);
    EXPECT_EQ(s.QuoteNumber, quote);
    EXPECT_EQ(s.QuoteText, text);
  }
}

TEST(QuoteStore, SequencesWrapAtBothEnds) {
  struct Case {
    bool forward;
    std::int32_t first_quote;
    std::vector<std::int32_t> numbers;
  };
  // Forward from 2 with three quotes comes 3, then 1 because 3 is the limit, then 2, 3 and 1.
  // Backward from 2 comes 1, then 3. Five steps pass an end twice in either direction.
  const Case cases[] = {
      {true, 2, {3, 1, 2, 3, 1}},
      {false, 2, {1, 3, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    Store st;
    TPernoval& s = st.s();
    st.Write(1, Quotes(3));
    s.LoadQuote(false);
    s.ChosenQuote = c.first_quote;
    s.LoadQuote(true);
    if (c.forward)
      s.SequenceForward();
    else
      s.SequenceBackward();
    // Starting a sequence fixes the file and the quote shown last; the step is applied by the next
    // LoadQuote(true), which writes the new number back to ChosenQuote as the base of the step
    // after it.
    EXPECT_EQ(s.ChosenFile, 1);
    EXPECT_EQ(s.ChosenQuote, c.first_quote);
    for (std::int32_t expected : c.numbers) {
      s.LoadQuote(true);
      EXPECT_EQ(s.QuoteNumber, expected);
      EXPECT_EQ(s.QuoteText, "q" + std::to_string(expected) + "\r\n");
      EXPECT_EQ(s.ChosenQuote, expected);
    }
  }
}

TEST(QuoteStore, SequenceForwardWrapsAtTheTopOfTheNumberRange) {
  // The count line promises the largest quote number there is; the quotes after the
  // last one are not there, so that quote reads as the fallback text.
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  Store st;
  TPernoval& s = st.s();
  st.Write(1, "~" + std::to_string(kTop) + "~\r\n" + Quotes(3));
  s.LoadQuote(false);
  ASSERT_EQ(s.QuoteLimit, kTop);
  s.ChosenQuote = kTop;
  s.LoadQuote(true);
  EXPECT_EQ(s.QuoteNumber, kTop);
  EXPECT_EQ(s.QuoteText, kFallback);
  // ChosenQuote is 2147483647, and one more does not fit std::int32_t. The wrap has to be decided
  // by a comparison with QuoteLimit before anything is added, since signed overflow is undefined
  // behaviour.
  s.SequenceForward();
  s.LoadQuote(true);
  EXPECT_EQ(s.TargetQuote, 1);
  EXPECT_EQ(s.QuoteNumber, 1);
  EXPECT_EQ(s.QuoteText, "q1\r\n");
  // Backwards from 1 it goes to the top again.
  s.SequenceBackward();
  s.LoadQuote(true);
  EXPECT_EQ(s.TargetQuote, kTop);
  EXPECT_EQ(s.QuoteNumber, kTop);
}

// The wrap-around uses QuoteLimit (the file loaded last without text), the fall-back
// to chance QuoteCount (the file just read).
TEST(QuoteStore, WrapUsesQuoteLimitFallBackUsesQuoteCount) {
  Store st;
  TPernoval& s = st.s();
  st.Write(1, Quotes(5));
  st.Write(2, Quotes(3, "z"));
  s.ChosenFile = 1;
  s.LoadQuote(false);  // QuoteLimit 5
  s.ChosenFile = 2;
  s.ChosenQuote = 3;
  s.SequenceStep = 1;
  s.LoadQuote(true);  // target 4 <= 5, but file 2 has 3 quotes: random
  EXPECT_EQ(s.TargetQuote, 4);
  EXPECT_GE(s.QuoteNumber, 1);
  EXPECT_LE(s.QuoteNumber, 3);
  // The drawn number replaces the choice, so a sequence goes on from the quote shown and not from
  // the target 4.
  EXPECT_EQ(s.ChosenQuote, s.QuoteNumber);
  // At QuoteLimit the sequence wraps to 1 even in a file with more quotes.
  st.Write(3, Quotes(9));
  s.ChosenFile = 3;
  // Reads with text have not changed QuoteLimit, still 5 from file 1. The choice is at that limit,
  // so the target is 1 although file 3 has a quote 6.
  s.ChosenQuote = 5;
  s.LoadQuote(true);
  EXPECT_EQ(s.QuoteNumber, 1);
}

TEST(QuoteStore, SequenceBeforeAnyReadStaysRandom) {
  Store st;
  TPernoval& s = st.s();
  st.Write(1, Quotes(4));
  s.LoadQuote(false);
  // QuoteNumber is still 0, so the sequence takes over 0 as its start, which means random. The
  // step is not applied to it, and the choice is still 0 after the read.
  s.SequenceForward();
  EXPECT_EQ(s.ChosenQuote, 0);
  EXPECT_EQ(s.ChosenFile, 1);
  s.LoadQuote(true);
  EXPECT_EQ(s.ChosenQuote, 0);
  EXPECT_GE(s.QuoteNumber, 1);
  EXPECT_LE(s.QuoteNumber, 4);
}

TEST(QuoteStore, FixedQuoteWithRandomFiles) {
  Store st;
  TPernoval& s = st.s();
  st.Write(1, Quotes(2));
  // Stands for the count of a larger file loaded earlier. ChosenFile is 0, so the read draws file
  // 1, and the chosen 6 gives way to a random 1 or 2.
  s.QuoteLimit = 6;
  s.ChosenQuote = 6;
  s.LoadQuote(true);  // file 1 has fewer quotes than the chosen number
  EXPECT_GE(s.QuoteNumber, 1);
  EXPECT_LE(s.QuoteNumber, 2);
  EXPECT_EQ(s.ChosenQuote, s.QuoteNumber);
}

TEST(QuoteStore, ParameterText) {
  struct Case {
    std::int32_t chosen_file, file, chosen_quote, quote;
    std::string text;
  };
  // A choice other than 0 goes before the number read last: file 23 is printed, not 7. Files are
  // padded to two digits and quotes to three; longer numbers such as 123 and 1234 appear in full.
  // The literals are split after \xBC because a hex escape takes in all hex digits that follow,
  // and the c of "che" is one.
  const Case cases[] = {
      {0, 7, 0, 12,
       "(zuf\xC3\xA4llige)  Spr\xC3\xBC"
       "che  d a t e i : 07\r\n\r\nzuf\xC3\xA4lliger  S p r u c h : 012\r\n"},
      {23, 7, 5, 12,
       " Spr\xC3\xBC"
       "che  d a t e i : 23\r\n\r\nausgew\xC3\xA4hlter  S p r u c h : 005\r\n"},
      {0, 123, 4, 0,
       "(zuf\xC3\xA4llige)  Spr\xC3\xBC"
       "che  d a t e i : 123\r\n\r\nausgew\xC3\xA4hlter  S p r u c h : 004\r\n"},
      {5, 0, 0, 1234,
       " Spr\xC3\xBC"
       "che  d a t e i : 05\r\n\r\nzuf\xC3\xA4lliger  S p r u c h : 1234\r\n"},
  };
  for (const Case& c : cases) {
    Store st;
    TPernoval& s = st.s();
    s.ChosenFile = c.chosen_file;
    s.FileNumber = c.file;
    s.ChosenQuote = c.chosen_quote;
    s.QuoteNumber = c.quote;
    EXPECT_EQ(s.ParameterText(), c.text);
  }
}

// ---- the ten choice actions ----

struct State {
  std::int32_t chosen_quote, previous_quote, chosen_file, previous_file, step;
  // quote_unsaved starts as true and turns false once an entered number or a change to random has
  // altered the quote choice. Entering a number records the choice before it only while the flag
  // is true.
  bool loaded, quote_unsaved;
};

void ExpectState(const TPernoval& s, const State& e, const std::string& name) {
  EXPECT_EQ(s.ChosenQuote, e.chosen_quote) << name;
  EXPECT_EQ(s.PreviousQuoteChoice, e.previous_quote) << name;
  EXPECT_EQ(s.ChosenFile, e.chosen_file) << name;
  EXPECT_EQ(s.PreviousFileChoice, e.previous_file) << name;
  EXPECT_EQ(s.SequenceStep, e.step) << name;
  EXPECT_EQ(s.QuoteLoaded, e.loaded) << name;
  EXPECT_EQ(s.QuoteChoiceUnsaved, e.quote_unsaved) << name;
}

struct ActionCase {
  const char* name;
  std::vector<std::int32_t> answers;  // for the chooser
  void (*run)(TPernoval&);            // after a Zeigen of file 2
  State expected;
  std::int32_t quote_limit;
};

// Files 1 to 3 with 4, 8 and 2 quotes; start: file 2 loaded without text (QuoteLimit 8),
// then one quote read with text.
const std::vector<ActionCase> kActionCases = {
    {"enter 5, then 7, then Zuruecksetzen auf Letztes",
     {5, 7},
     [](TPernoval& s) {
       // Entering 5 records the 0 before it and clears QuoteChoiceUnsaved. Entering 7 then records
       // nothing, so the previous choice is still 0 and not 5. The restore swaps the two: chosen
       // 0, previous 7. A second restore would swap them back.
       s.EnterQuoteNumber();
       s.EnterQuoteNumber();
       s.RestoreLastQuote();
     },
     {0, 7, 0, 0, 0, false, false},
     8},
    {"enter 5, then 7, then Zuruecksetzen auf Letztes twice",
     {5, 7},
     [](TPernoval& s) {
       s.EnterQuoteNumber();
       s.EnterQuoteNumber();
       s.RestoreLastQuote();
       s.RestoreLastQuote();
     },
     {7, 0, 0, 0, 0, false, false},
     8},
    {"entered number keeps the loaded quote and is clamped",
     {99},
     [](TPernoval& s) { s.EnterQuoteNumber(); },
     {8, 0, 0, 0, 0, true, false},
     8},
    {"entered number ends a sequence",
     {3},
     [](TPernoval& s) {
       // The setup reads a random quote, so 5 is set to give the sequence a known start.
       // SequenceForward takes over 5 and file 2 without recording them; entering 3 then records 5
       // and sets the step to 0.
       s.QuoteNumber = 5;
       s.SequenceForward();
       s.EnterQuoteNumber();
     },
     {3, 5, 2, 0, 0, false, false},
     8},
    {"restore with nothing to change clears the flag",
     {},
     [](TPernoval& s) { s.RestoreLastQuote(); },
     {0, 0, 0, 0, 0, false, true},
     8},
    {"random quote after an entered number",
     {4},
     [](TPernoval& s) {
       // RandomQuote records even though the entry has already cleared the flag: the previous
       // choice goes from 0 to 4.
       s.EnterQuoteNumber();
       s.RandomQuote();
     },
     {0, 4, 0, 0, 0, false, false},
     8},
    {"random quote when already random records nothing",
     {},
     [](TPernoval& s) { s.RandomQuote(); },
     {0, 0, 0, 0, 0, false, true},
     8},
    {"random quote records the first change",
     {},
     [](TPernoval& s) {
       s.ChosenQuote = 6;
       s.RandomQuote();
     },
     {0, 6, 0, 0, 0, false, false},
     8},
    {"both random",
     {},
     [](TPernoval& s) {
       s.ChosenFile = 3;
       s.ChosenQuote = 2;
       s.BothRandom();
     },
     {0, 2, 0, 3, 0, false, false},
     8},
    {"both restore last swaps both choices",
     {},
     [](TPernoval& s) {
       s.ChosenFile = 3;
       s.ChosenQuote = 2;
       s.BothRandom();
       s.BothRestoreLast();
     },
     {2, 0, 3, 0, 0, false, false},
     8},
    {"entered file number loads, clamps and records nothing",
     {6, 3},
     [](TPernoval& s) {
       // File 3 holds two quotes, so the chosen 6 is lowered to 2 when it is loaded.
       s.EnterQuoteNumber();
       s.EnterFileNumber();
     },
     {2, 0, 3, 0, 0, false, false},
     2},
    {"entered file number keeps a running sequence",
     {3},
     [](TPernoval& s) {
       // The 6 is lowered to 2 for file 3 while the step stays -1, so the sequence would go on
       // backwards from 2 in the new file.
       s.QuoteNumber = 6;
       s.SequenceBackward();
       s.EnterFileNumber();
     },
     {2, 0, 3, 0, -1, false, true},
     2},
    {"entered file number equal to the choice changes nothing",
     {0},
     [](TPernoval& s) { s.EnterFileNumber(); },
     {0, 0, 0, 0, 0, true, true},
     8},
    {"restore last file after both random loads and clamps",
     {7},
     [](TPernoval& s) {
       s.EnterQuoteNumber();  // 7
       s.ChosenFile = 3;
       s.BothRandom();  // previous file 3, previous quote 7
       s.ChosenQuote = 5;
       s.RestoreLastFile();  // file 3 (2 quotes): 5 clamped to 2
     },
     {2, 7, 3, 0, 0, false, false},
     2},
    {"restore last file without a change does not load",
     {},
     [](TPernoval& s) { s.RestoreLastFile(); },
     {0, 0, 0, 0, 0, false, true},
     8},
    {"random file records and loads",
     {},
     [](TPernoval& s) {
       // File 3 becomes the previous choice and the sequence ends. The load draws file 1, which
       // has four quotes, so the chosen quote 2 fits and stays.
       s.ChosenFile = 3;
       s.ChosenQuote = 2;
       s.SequenceStep = 1;
       s.RandomFile();
     },
     {2, 0, 0, 3, 0, false, true},
     4},
};

TEST(QuoteStore, ChoiceActions) {
  for (const ActionCase& c : kActionCases) {
    Store st;
    TPernoval& s = st.s();
    st.Write(1, Quotes(4));
    st.Write(2, Quotes(8));
    st.Write(3, Quotes(2));
    // The random range is one file, so RandomFile's load is predictable.
    s.FirstFileNumber = 1;
    s.LastFileNumber = 1;
    s.ChosenFile = 2;
    s.LoadQuote(false);
    s.LoadQuote(true);
    // The choice is random again, but FileNumber still says 2; that is why a sequence started by a
    // case fixes file 2.
    s.ChosenFile = 0;
    ASSERT_TRUE(s.QuoteLoaded);
    ASSERT_EQ(s.QuoteLimit, 8);
    st.chooser.answers = c.answers;
    c.run(s);
    ExpectState(s, c.expected, c.name);
    EXPECT_EQ(s.QuoteLimit, c.quote_limit) << c.name;
  }
}

// RandomQuote meets a choice that is already 0 and records nothing. The 4 read before survives in
// QuoteNumber, and the sequence starts from it; the file drawn at random becomes the fixed choice
// 1.
TEST(QuoteStore, SequenceActionsTakeTheQuoteShownLast) {
  for (bool forward : {true, false}) {
    Store st;
    TPernoval& s = st.s();
    st.Write(1, Quotes(5));
    s.LoadQuote(false);
    s.ChosenQuote = 4;
    s.LoadQuote(true);
    s.ChosenQuote = 0;
    s.RandomQuote();
    if (forward)
      s.SequenceForward();
    else
      s.SequenceBackward();
    ExpectState(s, {4, 0, 1, 0, forward ? 1 : -1, false, true}, forward ? "fwd" : "back");
  }
}

TEST(QuoteStore, FileChooserQuestion) {
  Store st;
  TPernoval& s = st.s();
  s.FirstFileNumber = 3;
  s.LastFileNumber = 41;
  // The question starts at FileNumber, the file used last, and not at ChosenFile, which is 0 here.
  // Esc therefore turns a random file choice into a fixed one.
  s.FileNumber = 17;
  st.chooser.answers = {};  // left with Esc: the start value
  s.EnterFileNumber();
  ASSERT_EQ(st.chooser.questions.size(), 1u);
  EXPECT_EQ(st.chooser.questions[0].caption, "Datei");
  EXPECT_EQ(st.chooser.questions[0].lower, 3);
  EXPECT_EQ(st.chooser.questions[0].upper, 41);
  EXPECT_EQ(st.chooser.questions[0].start, 17);
  EXPECT_EQ(s.ChosenFile, 17);
  EXPECT_EQ(s.FileNumber, 17);
}

TEST(QuoteStore, EscOnTheQuoteChooserChoosesTheQuoteShownLast) {
  Store st;
  TPernoval& s = st.s();
  st.Write(1, Quotes(6));
  s.LoadQuote(false);
  s.LoadQuote(true);
  const std::int32_t shown = s.QuoteNumber;
  // No answer is scripted, so Value keeps the start value. Esc is no cancel here either: the
  // random choice 0 becomes the number shown.
  s.EnterQuoteNumber();
  EXPECT_EQ(s.ChosenQuote, shown);
  EXPECT_EQ(st.chooser.questions.at(0).upper, 6);
}

// Nochmals after an entered file number: the load emptied the text and moved the file
// number, so the store no longer offers the quote read last.
TEST(QuoteStore, NochmalsAfterEnteredFileNumber) {
  Store st;
  TPernoval& s = st.s();
  st.Write(1, Quotes(4));
  st.Write(2, Quotes(3));
  s.LoadQuote(false);
  s.LoadQuote(true);
  ASSERT_TRUE(s.QuoteLoaded);
  // The file range is still 1 to 1, so 2 lies above the upper bound offered. Unlike a quote
  // number, the file number is taken over as the chooser returns it.
  st.chooser.answers = {2};
  s.EnterFileNumber();
  EXPECT_EQ(s.FileNumber, 2);
  EXPECT_EQ(s.QuoteText, "");
  EXPECT_FALSE(s.QuoteLoaded);
  s.LoadQuote(true);
  EXPECT_TRUE(s.QuoteLoaded);
  EXPECT_EQ(s.FileNumber, 2);
}

TEST(QuoteStore, WithoutChooserTheStartValueIsTaken) {
  Store st;
  TPernoval& s = st.s();
  // EnterQuoteNumber must check for a null chooser before asking; the outcome is then the same as
  // after Esc.
  s.Chooser = nullptr;
  st.Write(1, Quotes(4));
  s.LoadQuote(false);
  s.LoadQuote(true);
  const std::int32_t shown = s.QuoteNumber;
  s.EnterQuoteNumber();
  EXPECT_EQ(s.ChosenQuote, shown);
}

}  // namespace
