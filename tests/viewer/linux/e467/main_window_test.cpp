// The main window of edition 4.67 on the headless widgetset: the start values set in its
// creation, the range bounds (0 when the digits do not read), the handlers working on the
// module's quote state, the quote window's numbers and the parameter text built in the
// main module, the about text, and Ende asking the exit question itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shared/quote_file.h"
#include "shared/range_marker.h"
#include "tests/viewer/linux/e467/e467_world.h"

namespace e467test {
namespace {

using namespace viewer::e467;
using ui::MsgDlgBtn;

// Drives the main window by menu clicks and checks the quote state in Quotes, the quote window and
// the dialogs. SetUp fills the folder before Start, since creating TForm1 already reads one quote
// file. EnterFile and EnterQuote set the fake chooser's answer and then click; ShowingQuote clicks
// an item that opens the memo window and brings back what it showed. Scripts and dialog answers
// are queued before the click that uses them, because modal windows hold the click until they
// close.
class MainWindowTest : public E467World {
 protected:
  // The same count in each file, so QuoteLimit is known whichever file the creation draws.
  static constexpr int kQuotesPerFile = 20;

  void SetUp() override {
    E467World::SetUp();
    // Every file of the marker's range 1 to 41.
    WriteQuoteFiles(1, 41, kQuotesPerFile);
  }

  // The program start: the four windows in their order, the main window shown.
  TForm1& Start() {
    ui::Application().Initialize();
    Form1 = &ui::Application().CreateForm<TForm1>();
    Form2M = &ui::Application().CreateForm<TForm2M>();
    Form2L = &ui::Application().CreateForm<TForm2L>();
    form3 = &ui::Application().CreateForm<viewer::TForm3>(510, 299);
    Form1->Show();
    return *Form1;
  }

  // Runs a menu command that opens the quote window; returns what it showed.
  struct Shown {
    // Copies taken while the window is open; both stay empty if it never opens.
    std::string text, label;
  };
  // The queued script reads the memo window from inside its modal loop and closes it with the
  // button. No script may be left over afterwards: one still pending would mean that the click
  // opened no window.
  Shown ShowingQuote(ui::MenuItem& item) {
    Shown shown;
    hl->OnNextModal([&] {
      shown.text = Form2M->Memo1.Text();
      shown.label = Form2M->Label1.Caption();
      hl->Click(Form2M->Button1);
    });
    EXPECT_TRUE(hl->Click(item));
    EXPECT_EQ(hl->PendingScripts(), 0u);
    return shown;
  }

  // Needs Start first, for Form1. A failed ASSERT_TRUE leaves only this helper, not the test that
  // called it.
  void EnterFile(int n) {
    chooser.answer = n;
    ASSERT_TRUE(hl->Click(Form1->miDateiEingeben));
  }
  void EnterQuote(int n) {
    chooser.answer = n;
    ASSERT_TRUE(hl->Click(Form1->miSpruchEingeben));
  }

  viewer::TForm3* form3 = nullptr;
};

TEST_F(MainWindowTest, TheCreationSetsTheStartValuesReadsTheRangeAndCountsOneFile) {
  // Whatever the state held before, the creation starts it afresh.
  Quotes.QuoteLoaded = true;
  // Each value set here differs from the one expected after Start, so a field the creation left
  // alone would show up below.
  Quotes.ChosenFile = 9;
  Quotes.ChosenQuote = 4;
  Quotes.PreviousQuoteChoice = 3;
  Quotes.PreviousFileChoice = 2;
  Quotes.SequenceStep = -1;
  Quotes.NewQuoteChoice = 0;
  Quotes.NewFileChoice = 0;
  Quotes.QuoteChoiceUnsaved = false;
  TForm1& f = Start();
  EXPECT_FALSE(Quotes.QuoteLoaded);
  EXPECT_EQ(Quotes.ChosenFile, 0);
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 0);
  EXPECT_EQ(Quotes.PreviousFileChoice, 0);
  EXPECT_EQ(Quotes.SequenceStep, 0);
  EXPECT_EQ(Quotes.NewQuoteChoice, 1);
  EXPECT_EQ(Quotes.NewFileChoice, 1);
  EXPECT_TRUE(Quotes.QuoteChoiceUnsaved);
  EXPECT_FALSE(Quotes.FileChoiceUnsaved);
  EXPECT_EQ(Quotes.FirstFileNumber, 1);
  EXPECT_EQ(Quotes.LastFileNumber, 41);
  // Only the bounds can be checked: with ChosenFile at 0 the file is random.
  EXPECT_GE(Quotes.FileNumber, 1);
  EXPECT_LE(Quotes.FileNumber, 41);
  EXPECT_EQ(Quotes.QuoteLimit, kQuotesPerFile);
  EXPECT_EQ(Quotes.QuoteFolder, quotes.path() + "/");
  EXPECT_TRUE(Quotes.QuoteText.empty());
  // The form: caption without suffix, size and place, no close or activation handler.
  EXPECT_EQ(f.Caption(), "Pernoval");
  EXPECT_EQ(f.Left(), 274);
  EXPECT_EQ(f.Top(), 146);
  EXPECT_EQ(f.Width(), 1004);
  EXPECT_EQ(f.Height(), 622);
  EXPECT_FALSE(f.OnClose);
  EXPECT_FALSE(f.OnActivate);
  EXPECT_EQ(form3->Left(), 510);
  EXPECT_EQ(form3->Top(), 299);
  EXPECT_TRUE(hl->Dialogs().empty());
}

// The digits are text with leading zeros here; the creation turns them into the numbers 1 and 41.
TEST_F(MainWindowTest, TheMarkerOfThisEditionHoldsTheRange1To41) {
  const shared::RangeDigits range = shared::ReadRangeMarker();
  EXPECT_EQ(range.von, "001");
  EXPECT_EQ(range.bis, "041");
}

TEST_F(MainWindowTest, EnteredFileAndQuoteOpenThatQuoteWithTheFileNumberInTwoDigits) {
  Start();
  EnterFile(7);
  EXPECT_EQ(chooser.caption, "Datei");
  EXPECT_EQ(Quotes.ChosenFile, 7);
  EnterQuote(12);
  EXPECT_EQ(chooser.caption, "Spruch");
  // The chooser's bound is the count of the file just loaded, so the file has to be entered before
  // the quote.
  EXPECT_EQ(chooser.UpperBound, kQuotesPerFile);
  const Shown shown = ShowingQuote(Form1->miZeigen);
  EXPECT_EQ(shown.text, ShownText(7, 12));
  // The file is padded to two digits and the quote to three: 7 and 12 give "07 # 012".
  EXPECT_EQ(shown.label, "07 # 012");
  EXPECT_EQ(Form2M->Memo1.FontHeight(), 16);
}

TEST_F(MainWindowTest, NochmalsOpensNothingBeforeZeigenAndTheSameQuoteWithoutReadingAfter) {
  Start();
  // Nothing opens: an opening would find no script and fail the test.
  EXPECT_TRUE(hl->Click(Form1->miNochmal));
  EnterFile(3);
  EnterQuote(5);
  const Shown first = ShowingQuote(Form1->miZeigen);
  EXPECT_EQ(first.text, ShownText(3, 5));
  // With the file gone, the same text can only come from the quote kept in memory.
  std::filesystem::remove(quotes / QuoteFileName(3));
  const Shown again = ShowingQuote(Form1->miNochmal);
  EXPECT_EQ(again.text, first.text);
  EXPECT_EQ(again.label, "03 # 005");
  // A choice action clears it again.
  EXPECT_TRUE(hl->Click(Form1->miSpruchZufall));
  EXPECT_TRUE(hl->Click(Form1->miNochmal));
  EXPECT_FALSE(Form2L->Visible());
  EXPECT_FALSE(hl->FormShown(*Form2L));
}

// 99 is cut to the 20 quotes of the file. The first entry saves the choice before it, 0, and
// clears QuoteChoiceUnsaved; with the flag cleared, entering 4 leaves the saved 0 alone, where a
// second save would have put 20 there.
TEST_F(MainWindowTest, AnEnteredQuoteAboveTheLimitIsClampedAndOnlyTheFirstEntrySaves) {
  Start();
  EnterQuote(99);
  EXPECT_EQ(Quotes.ChosenQuote, kQuotesPerFile);
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 0);
  EXPECT_FALSE(Quotes.QuoteChoiceUnsaved);
  EnterQuote(4);
  EXPECT_EQ(Quotes.ChosenQuote, 4);
  // The entry no longer saves the previous choice.
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 0);
  EXPECT_EQ(chooser.start, Quotes.QuoteNumber);
}

// The action swaps the chosen and the previous quote: 6 and 0 become 0 and 6, and the second click
// turns them back.
TEST_F(MainWindowTest, RestoringTheLastQuoteTwiceReturnsToWhereItWas) {
  Start();
  EnterQuote(6);
  EXPECT_TRUE(hl->Click(Form1->miSpruchLetztes));
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 6);
  EXPECT_TRUE(hl->Click(Form1->miSpruchLetztes));
  EXPECT_EQ(Quotes.ChosenQuote, 6);
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 0);
}

TEST_F(MainWindowTest, ARandomQuoteWhileRandomChangesNoChoiceButClearsTheFlags) {
  Start();
  // Set after Start, which would reset them. As the choice is 0 already, the click must not save
  // it over the 8.
  Quotes.PreviousQuoteChoice = 8;
  Quotes.QuoteLoaded = true;
  Quotes.SequenceStep = 1;
  EXPECT_TRUE(hl->Click(Form1->miSpruchZufall));
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.PreviousQuoteChoice, 8);
  EXPECT_FALSE(Quotes.QuoteLoaded);
  EXPECT_EQ(Quotes.SequenceStep, 0);
}

// Each Zeigen steps on from the quote shown last: 19 goes to 20, and the next step passes the
// limit of 20 and wraps to 1. Backwards from 1 it wraps to 20.
TEST_F(MainWindowTest, ASequenceGoesOnFromTheQuoteShownAndWrapsAtTheLimit) {
  Start();
  EnterFile(9);
  EnterQuote(19);
  EXPECT_EQ(ShowingQuote(Form1->miZeigen).text, ShownText(9, 19));
  EXPECT_TRUE(hl->Click(Form1->miAbfolgeVor));
  EXPECT_EQ(ShowingQuote(Form1->miZeigen).text, ShownText(9, 20));
  EXPECT_EQ(ShowingQuote(Form1->miZeigen).label, "09 # 001");
  EXPECT_TRUE(hl->Click(Form1->miAbfolgeZurueck));
  EXPECT_EQ(ShowingQuote(Form1->miZeigen).label, "09 # 020");
}

TEST_F(MainWindowTest, ASequenceBeforeAnyQuoteKeepsTheQuotesRandomInTheFixedFile) {
  Start();
  // Taken before the click: the creation drew this file at random, and starting a sequence fixes
  // the choice to it.
  const int file = Quotes.FileNumber;
  EXPECT_TRUE(hl->Click(Form1->miAbfolgeVor));
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.ChosenFile, file);
  EXPECT_EQ(Quotes.SequenceStep, 1);
}

TEST_F(MainWindowTest, EnteringTheFileAlreadyChosenLoadsNothingAndChangesNoChoice) {
  Start();
  EnterFile(7);
  // The file now holds 5 quotes, so a second reading would show as a QuoteLimit of 5 instead of
  // 20.
  testsupport::WriteFileBytes(quotes / QuoteFileName(7), QuoteFileBody(7, 5));
  EnterFile(7);
  EXPECT_EQ(Quotes.QuoteLimit, kQuotesPerFile);
  EXPECT_EQ(Quotes.ChosenFile, 7);
  EXPECT_EQ(Quotes.PreviousFileChoice, 0);
  // Another file loads and clamps the quote choice to its count.
  testsupport::WriteFileBytes(quotes / QuoteFileName(8), QuoteFileBody(8, 5));
  // File 7 still counts as 20 quotes, so 15 is accepted as it is; only the change to file 8 cuts
  // it to 5.
  EnterQuote(15);
  EnterFile(8);
  EXPECT_EQ(Quotes.QuoteLimit, 5);
  EXPECT_EQ(Quotes.ChosenQuote, 5);
}

TEST_F(MainWindowTest, TheFileActionsAndBothActionsWorkOnTheModuleState) {
  Start();
  EnterFile(7);
  // Going random moves the 7 into PreviousFileChoice, and the Letztes click swaps it back. The
  // combined pair further down does this for file and quote in one click: 7 and 3 become 0 and 0,
  // then 7 and 3 again.
  EXPECT_TRUE(hl->Click(Form1->miDateiZufall));
  EXPECT_EQ(Quotes.ChosenFile, 0);
  EXPECT_EQ(Quotes.PreviousFileChoice, 7);
  EXPECT_TRUE(hl->Click(Form1->miDateiLetztes));
  EXPECT_EQ(Quotes.ChosenFile, 7);
  EXPECT_EQ(Quotes.FileNumber, 7);
  EnterQuote(3);
  EXPECT_TRUE(hl->Click(Form1->miAbfolgeBeideZufall));
  EXPECT_EQ(Quotes.ChosenFile, 0);
  EXPECT_EQ(Quotes.ChosenQuote, 0);
  EXPECT_EQ(Quotes.FileNumber, 7);  // no load
  EXPECT_TRUE(hl->Click(Form1->miAbfolgeBeidesLetztes));
  EXPECT_EQ(Quotes.ChosenFile, 7);
  EXPECT_EQ(Quotes.ChosenQuote, 3);
}

TEST_F(MainWindowTest, TheParameterTextAtStartAndWithChoices) {
  Start();
  // The expected text is built from this number, since the file read at the start is random. The
  // quote stands as 000 because none has been shown yet.
  const int file = Quotes.FileNumber;
  hl->AnswerNextDialog(MsgDlgBtn::OK);
  EXPECT_TRUE(hl->Click(Form1->miParaAnzeigen));
  const std::string at_start =
      "(zufällige)  Sprüche  d a t e i : " + shared::ZeroPadNumber(file, 2) +
      "\n\nzufälliger  S p r u c h : 000\n";
  EXPECT_EQ(ParameterText, at_start);
  ASSERT_EQ(hl->Dialogs().size(), 1u);
  EXPECT_EQ(hl->Dialogs()[0].spec.text, at_start);
  EXPECT_EQ(hl->Dialogs()[0].spec.kind, ui::MsgDlgType::Information);

  // Written to the state directly, as 123 lies outside the range 1 to 41. It checks that padding
  // to two digits cuts nothing off, and that fixed choices change the wording for both file and
  // quote.
  Quotes.ChosenFile = 123;
  Quotes.ChosenQuote = 5;
  hl->AnswerNextDialog(MsgDlgBtn::OK);
  EXPECT_TRUE(hl->Click(Form1->miParaAnzeigen));
  EXPECT_EQ(ParameterText, " Sprüche  d a t e i : 123\n\nausgewählter  S p r u c h : 005\n");
}

TEST_F(MainWindowTest, TheQuoteWindowShowsAllDigitsOfLargeNumbers) {
  Start();
  hl->OnNextModal([&] {
    EXPECT_EQ(Form2M->Label1.Caption(), "123 # 005");
    EXPECT_EQ(Form2M->Memo1.Text(), "Leider keine bekannt...\n");
    hl->PressEscape();
  });
  // Called without the menu, so the numbers need not belong to a file in the folder. The widths
  // are minimums: 123 keeps its three digits, 5 becomes 005.
  ShowQuoteWindow("Leider keine bekannt...\n", 123, 5);
  EXPECT_EQ(hl->PendingScripts(), 0u);
}

TEST_F(MainWindowTest, TheAboutTextOf467HasEightLinesJoinedByLf) {
  Start();
  hl->AnswerNextDialog(MsgDlgBtn::OK);
  EXPECT_TRUE(hl->Click(Form1->miAutor));
  ASSERT_EQ(hl->Dialogs().size(), 1u);
  const ui::MessageDialogSpec& spec = hl->Dialogs()[0].spec;
  EXPECT_EQ(spec.caption, "Autor");
  EXPECT_EQ(spec.text, Form1->AboutText());
  // Splitting at LF alone would leave a CR at the end of the lines, so its absence is settled
  // first.
  ASSERT_EQ(spec.text.find('\r'), std::string::npos);
  const std::vector<std::string> lines = viewertest::SplitLines(spec.text, "\n");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Pernoval Version 4.67");
  EXPECT_EQ(lines[1], shared::RangeMarkerMakerText());
  EXPECT_EQ(lines[2], "");
  EXPECT_NE(lines[3].find("2001"), std::string::npos);
  EXPECT_NE(lines[4].find("2017"), std::string::npos);
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Weitere Pläne: Umstellen von Datei auf SQLite,");
  EXPECT_NE(lines[7].find("Android"), std::string::npos);
}

TEST_F(MainWindowTest, EndeAnsweredOtherwiseThanYesGoesOn) {
  Start();
  // `answer` queues the replies for one click on Ende, and `dialogs` is how many dialogs that
  // click must show.
  struct Case {
    const char* what;
    std::function<void()> answer;
    std::size_t dialogs;
  };
  const std::vector<Case> cases = {
      {"No", [&] { hl->AnswerNextDialog(MsgDlgBtn::No); }, 1},
      {"Esc", [&] { hl->AnswerNextDialogEscape(); }, 1},
      {"close box", [&] { hl->AnswerNextDialogCloseBox(); }, 1},
      {"unexpected",
       [&] {
         // A result that is neither Yes nor No brings up a second dialog, "Fehler?", which needs a
         // reply of its own.
         hl->AnswerNextDialogWith(ui::mrAbort);
         hl->AnswerNextDialog(MsgDlgBtn::OK);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, Dialogs()[0] would still be the question of the case before.
    hl->ClearDialogs();
    c.answer();
    EXPECT_TRUE(hl->Click(Form1->miEnde));
    ASSERT_EQ(hl->Dialogs().size(), c.dialogs);
    const ui::MessageDialogSpec& question = hl->Dialogs()[0].spec;
    EXPECT_EQ(question.text, "Programm beenden?");
    EXPECT_EQ(question.kind, ui::MsgDlgType::Warning);
    EXPECT_EQ(question.defaultButton, MsgDlgBtn::No);
    if (c.dialogs == 2) {
      EXPECT_EQ(hl->Dialogs()[1].spec.text, "Fehler?");
    }
    EXPECT_TRUE(Form1->Visible());
  }
}

TEST_F(MainWindowTest, EndeAnsweredYesEndsTheProgramAtOnceWithExitCode0) {
  // The block runs in a child process, so ending the program does not end the test run. The exit
  // code 3 is reached only if the click returns, which tells a program that went on from one that
  // ended with 0.
  EXPECT_EXIT(
      {
        Start();
        hl->AnswerNextDialog(MsgDlgBtn::Yes);
        // A second question would find no answer and fail instead of ending with 0.
        hl->Click(Form1->miEnde);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheRunWithoutAQuestion) {
  Start();
  // Queued before Run, which returns only once the main window is closed; the script closes it
  // from inside that loop.
  hl->OnNextModal([&] { EXPECT_TRUE(hl->CloseBox(*Form1)); });
  ui::Application().Run();
  EXPECT_FALSE(Form1->Visible());
  EXPECT_TRUE(hl->Dialogs().empty());
}

}  // namespace
}  // namespace e467test
