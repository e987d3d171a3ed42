// What the main windows of the editions 4.81 and 4.72 do alike, on the headless
// widgetset, as typed tests over the editions: the menu, Zeigen and Nochmals through the
// memo quote window, the choice commands, the parameter text and the exit question. Each
// edition's main window tests instantiate them for a fixture of their own that gives:
//   kLineBreak, kQuotesPerFile, hl, store, chooser, form1, StepThrough(file, quote);
//   MakeForm1() and ShownMain() (shown, with the dialogs of its showing cleared);
//   MemoWindow(), the quote window that Zeigen and Nochmals open;
//   ExpectOnlyTheMemoWindowShown(), AnyQuoteWindowShown(),
//   ExpectTheOtherQuoteWindowsUntouched();
//   static ShowQuoteWindow(text, file, quote), the module's routine.
// (The editions cannot share one test program: each carries its own range marker.)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/viewer/common/viewer_test_support.h"
#include "viewer/common/main_window_base.h"
#include "viewer/common/quote_engine.h"
#include "viewer/common/quote_window_base.h"

namespace viewertest {

template <class Edition>
class EditionMainWindowTest : public Edition {
 protected:
  std::string QuoteTextOf(int n, int q) const {
    return viewertest::QuoteTextOf(n, q, Edition::kLineBreak);
  }
};

TYPED_TEST_SUITE_P(EditionMainWindowTest);

TYPED_TEST_P(EditionMainWindowTest, TheMenuHasItsItemsInOrder) {
  viewer::MainWindowBase& f = this->MakeForm1();
  std::function<std::string(const std::vector<ui::MenuItem*>&, const std::string&)> tree =
      [&](const std::vector<ui::MenuItem*>& items, const std::string& indent) {
        std::string out;
        for (ui::MenuItem* item : items) {
          out += indent + item->Caption() + "\n";
          out += tree(item->Items(), indent + "  ");
        }
        return out;
      };
  EXPECT_EQ(tree(f.MainMenu1.Items(), ""),
            "Zeigen\n"
            "Nochmals\n"
            "Parameter\n"
            "  Anzeigen\n"
            "  Sprüchedatei\n"
            "    Eingeben\n"
            "    Zufällige Auswahl\n"
            "    Zurücksetzen auf Letztes\n"
            "  Spruch\n"
            "    Eingeben\n"
            "    Zufällige Auswahl\n"
            "    Zurücksetzen auf Letztes\n"
            "  Sprüchedatei und Spruch\n"
            "    Spruchabfolge Vorwärts\n"
            "    Spruchabfolge Rückwärts\n"
            "    Beides Zufällige Auswahl\n"
            "    Beides Zurück auf Letztes\n"
            "Autor\n"
            "Ende\n");
  EXPECT_EQ(&f.mIParameter, f.MainMenu1.Items()[2]);
  EXPECT_EQ(&f.miAbfolgeBeidesLetztes, f.miParaBeides.Items()[3]);
}

// ---- Zeigen and Nochmals ----

TYPED_TEST_P(EditionMainWindowTest, NochmalsDoesNothingBeforeZeigenAndRepeatsTheQuoteAfterIt) {
  auto& hl = this->hl;
  viewer::MainWindowBase& f = this->ShownMain();
  viewer::MemoQuoteWindow& window = this->MemoWindow();
  // No quote read yet: no window opens (an opening without a script would throw).
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(hl.PendingScripts(), 0u);
  EXPECT_EQ(window.Memo1.Text(), "Memo1");

  this->StepThrough(2, 4);
  struct Seen {
    std::string numbers, text;
  };
  std::vector<Seen> seen;
  auto record_and_close = [&] {
    this->ExpectOnlyTheMemoWindowShown();
    seen.push_back({window.Label1.Caption(), window.Memo1.Text()});
    hl.PressEscape();
  };
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miZeigen));
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miNochmal));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].numbers, "002 # 005");
  EXPECT_EQ(seen[0].text, this->QuoteTextOf(2, 5));
  EXPECT_EQ(seen[1].numbers, seen[0].numbers);
  EXPECT_EQ(seen[1].text, seen[0].text);
  // Nochmals loaded nothing.
  EXPECT_EQ(this->store->QuoteNumber, 5);
  this->ExpectTheOtherQuoteWindowsUntouched();
}

TYPED_TEST_P(EditionMainWindowTest, NochmalsStartsWithTheLastQuoteThatTheWindowLoaded) {
  auto& hl = this->hl;
  viewer::MainWindowBase& f = this->ShownMain();
  viewer::MemoQuoteWindow& window = this->MemoWindow();
  this->StepThrough(3, 1);
  hl.OnNextModal([&] {
    hl.AdvanceTime(12000);  // two further quotes: 3 and 4
    EXPECT_EQ(window.Label1.Caption(), "003 # 004");
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  std::string numbers, text, countdown;
  hl.OnNextModal([&] {
    numbers = window.Label1.Caption();
    text = window.Memo1.Text();
    countdown = window.Label3.Caption();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(numbers, "003 # 004");
  EXPECT_EQ(text, this->QuoteTextOf(3, 4));
  EXPECT_EQ(countdown, "01/10 # 05");
}

TYPED_TEST_P(EditionMainWindowTest, ShowQuoteWindowHandsTheWholeTextToTheMemoWindow) {
  auto& hl = this->hl;
  this->MakeForm1();
  viewer::MemoQuoteWindow& window = this->MemoWindow();
  const std::string text(70000, 'x');
  std::string shown;
  hl.OnNextModal([&] {
    shown = window.Memo1.Text();
    EXPECT_EQ(window.Label1.Caption(), "1000 # 007");
    hl.PressEscape();
  });
  TypeParam::ShowQuoteWindow(text, 1000, 7);
  EXPECT_EQ(shown, text);
  EXPECT_EQ(window.FileNumber, 1000);
  EXPECT_EQ(window.QuoteNumber, 7);
}

// ---- the choice commands ----

TYPED_TEST_P(EditionMainWindowTest, EachChoiceCommandRunsExactlyItsOneOperation) {
  auto& hl = this->hl;
  auto& store = *this->store;
  auto& chooser = this->chooser;
  viewer::MainWindowBase& f = this->ShownMain();
  // One file in the range, so that even the random choices give the same results twice.
  store.FirstFileNumber = 2;
  store.LastFileNumber = 2;
  struct Case {
    ui::MenuItem& item;
    void (viewer::QuoteEngine::*operation)();
    const char* chooser_caption;  // the Eingeben commands ask the number chooser
  };
  const Case cases[] = {
      {f.miDateiEingeben, &viewer::QuoteEngine::EnterFileNumber, "Datei"},
      {f.miDateiZufall, &viewer::QuoteEngine::RandomFile, nullptr},
      {f.miDateiLetztes, &viewer::QuoteEngine::RestoreLastFile, nullptr},
      {f.miSpruchEingeben, &viewer::QuoteEngine::EnterQuoteNumber, "Spruch"},
      {f.miSpruchZufall, &viewer::QuoteEngine::RandomQuote, nullptr},
      {f.miSpruchLetztes, &viewer::QuoteEngine::RestoreLastQuote, nullptr},
      {f.miAbfolgeVor, &viewer::QuoteEngine::SequenceForward, nullptr},
      {f.miAbfolgeZurueck, &viewer::QuoteEngine::SequenceBackward, nullptr},
      {f.miAbfolgeBeideZufall, &viewer::QuoteEngine::BothRandom, nullptr},
      {f.miAbfolgeBeidesLetztes, &viewer::QuoteEngine::BothRestoreLast, nullptr},
  };
  // A state in which every one of the ten actions changes something.
  const Choices start{/*chosen_file=*/3,
                      /*chosen_quote=*/4,
                      /*previous_file=*/2,
                      /*previous_quote=*/6,
                      /*step=*/0,
                      /*file=*/3,
                      /*quote=*/9,
                      /*limit=*/TypeParam::kQuotesPerFile,
                      /*loaded=*/true,
                      /*quote_unsaved=*/true,
                      /*text=*/this->QuoteTextOf(3, 9)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.Caption() + " in " + c.item.Parent()->Caption());
    viewertest::Restore(store, start);
    chooser = viewertest::FakeChooser{};
    chooser.answer = 2;
    ASSERT_TRUE(hl.Click(c.item));
    const Choices by_menu = Snapshot(store);
    EXPECT_EQ(chooser.shown, c.chooser_caption ? 1 : 0);
    if (c.chooser_caption) {
      EXPECT_EQ(chooser.caption, c.chooser_caption);
    }

    viewertest::Restore(store, start);
    chooser.shown = 0;
    (store.*c.operation)();
    const Choices direct = Snapshot(store);
    EXPECT_EQ(by_menu, direct);
    EXPECT_FALSE(by_menu == start);
    // No window and no dialog besides the chooser.
    EXPECT_TRUE(hl.Dialogs().empty());
    EXPECT_FALSE(this->AnyQuoteWindowShown());
  }
}

TYPED_TEST_P(EditionMainWindowTest, AnzeigenShowsTheParameterTextAsInformation) {
  auto& hl = this->hl;
  auto& store = *this->store;
  viewer::MainWindowBase& f = this->ShownMain();
  store.ChosenFile = 0;
  store.FileNumber = 7;
  store.ChosenQuote = 0;
  store.QuoteNumber = 12;
  hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miParaAnzeigen));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, ui::MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[0].spec.text, store.ParameterText());
  const std::string line_break(TypeParam::kLineBreak);
  EXPECT_EQ(hl.Dialogs()[0].spec.text, "(zufällige)  Sprüche  d a t e i : 07" + line_break +
                                           line_break + "zufälliger  S p r u c h : 012" +
                                           line_break);
}

// ---- the exit question ----

TYPED_TEST_P(EditionMainWindowTest, TheExitQuestionDecidesForEndeAndTheCloseBoxAlike) {
  auto& hl = this->hl;
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool closes;
    bool error_dialog;
  };
  const Case cases[] = {
      {"Ja", [&] { hl.AnswerNextDialog(ui::MsgDlgBtn::Yes); }, true, false},
      {"Nein", [&] { hl.AnswerNextDialog(ui::MsgDlgBtn::No); }, false, false},
      {"Esc", [&] { hl.AnswerNextDialogEscape(); }, false, false},
      {"Schliessfeld", [&] { hl.AnswerNextDialogCloseBox(); }, false, false},
      {"anderes Ergebnis", [&] { hl.AnswerNextDialogWith(ui::mrAbort); }, true, true},
      {"kein Ergebnis", [&] { hl.AnswerNextDialogWith(ui::mrNone); }, true, true},
  };
  for (bool by_menu : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (by_menu ? " (Ende)" : " (Schliessfeld)"));
      viewer::MainWindowBase& f = this->ShownMain();
      this->StepThrough(2, 3);
      const Choices before = Snapshot(*this->store);
      c.answer();
      if (c.error_dialog) hl.AnswerNextDialog(ui::MsgDlgBtn::OK);
      ASSERT_TRUE(by_menu ? hl.Click(f.miEnde) : hl.CloseBox(f));
      EXPECT_EQ(hl.PendingScripts(), 0u);
      EXPECT_EQ(hl.FormShown(f), !c.closes);
      ASSERT_EQ(hl.Dialogs().size(), c.error_dialog ? 2u : 1u);
      const ui::MessageDialogSpec& q = hl.Dialogs()[0].spec;
      EXPECT_EQ(q.text, "Programm beenden?");
      EXPECT_EQ(q.kind, ui::MsgDlgType::Warning);
      EXPECT_EQ(q.buttons, (std::vector<ui::MsgDlgBtn>{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}));
      EXPECT_EQ(q.defaultButton, ui::MsgDlgBtn::No);
      EXPECT_EQ(q.helpContext, 0);
      if (c.error_dialog) {
        EXPECT_EQ(hl.Dialogs()[1].spec.text, "Fehler?");
        EXPECT_EQ(hl.Dialogs()[1].spec.kind, ui::MsgDlgType::Error);
      }
      // The choices are kept when the program goes on.
      EXPECT_EQ(Snapshot(*this->store), before);
      this->form1.reset();
    }
  }
}

REGISTER_TYPED_TEST_SUITE_P(EditionMainWindowTest, TheMenuHasItsItemsInOrder,
                            NochmalsDoesNothingBeforeZeigenAndRepeatsTheQuoteAfterIt,
                            NochmalsStartsWithTheLastQuoteThatTheWindowLoaded,
                            ShowQuoteWindowHandsTheWholeTextToTheMemoWindow,
                            EachChoiceCommandRunsExactlyItsOneOperation,
                            AnzeigenShowsTheParameterTextAsInformation,
                            TheExitQuestionDecidesForEndeAndTheCloseBoxAlike);

}  // namespace viewertest
