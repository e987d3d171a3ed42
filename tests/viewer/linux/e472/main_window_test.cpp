// The main window of edition 4.72 on the headless widgetset: creation with the range
// 1 to 36 and no caption suffix, no database check (every item always enabled), the
// about text with LF, Zeigen and Nochmals through the memo quote window only, the
// choice commands, the parameter text and the exit question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shared/range_marker.h"
#include "tests/viewer/linux/e472/e472_world.h"

namespace e472test {
namespace {

using ui::MsgDlgBtn;
using ui::MsgDlgType;
using viewer::e472::TForm1;

class MainWindowTest : public E472World {
 protected:
  void SetUp() override {
    E472World::SetUp();
    MakeForm2M();
    MakeForm2L();
  }

  TForm1& ShownMain() {
    TForm1& f = MakeForm1();
    f.Show();
    hl.ClearDialogs();
    return f;
  }

  std::vector<ui::MenuItem*> AllItems(TForm1& f) {
    return {&f.miZeigen,
            &f.miNochmal,
            &f.mIParameter,
            &f.miParaAnzeigen,
            &f.miParaDatei,
            &f.miDateiEingeben,
            &f.miDateiZufall,
            &f.miDateiLetztes,
            &f.miParaSpruch,
            &f.miSpruchEingeben,
            &f.miSpruchZufall,
            &f.miSpruchLetztes,
            &f.miParaBeides,
            &f.miAbfolgeVor,
            &f.miAbfolgeZurueck,
            &f.miAbfolgeBeideZufall,
            &f.miAbfolgeBeidesLetztes,
            &f.miAutor,
            &f.miEnde};
  }
};

TEST_F(MainWindowTest, CreationTakesTheRange1To36AndCountsOneFile) {
  EXPECT_EQ(shared::ReadRangeMarker().von, "001");
  EXPECT_EQ(shared::ReadRangeMarker().bis, "036");
  TForm1& f = MakeForm1();
  EXPECT_EQ(store->FirstFileNumber, 1);
  EXPECT_EQ(store->LastFileNumber, 36);
  EXPECT_GE(store->FileNumber, 1);
  EXPECT_LE(store->FileNumber, 36);
  EXPECT_EQ(store->QuoteLimit, store->FileNumber <= kFiles ? kQuotesPerFile : 0);
  EXPECT_EQ(store->QuoteFolder, dir.path() + "/");
  EXPECT_TRUE(store->QuoteText.empty());
  EXPECT_FALSE(store->QuoteLoaded);
  EXPECT_EQ(f.Caption(), "Pernoval");
  EXPECT_EQ(f.Left(), 305);
  EXPECT_EQ(f.Top(), 194);
  EXPECT_EQ(f.Width(), 981);
  EXPECT_EQ(f.Height(), 622);
  EXPECT_EQ(f.Menu(), &f.MainMenu1);
  EXPECT_FALSE(f.OnActivate);
}

TEST_F(MainWindowTest, RandomFileChoicesLieWithin1To36) {
  for (int n = 1; n <= 36; ++n)
    testsupport::WriteFileBytes(dir / QuoteFileName(n), QuoteFileBodyLf(n, 2));
  MakeForm1();
  // The draw of a file choice is 1 + Random(36) for the seed of its second; over many
  // seeds it covers the whole range and nothing beyond it.
  std::vector<int> seen(40, 0);
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    platform::RandSeed(seed);
    const int file = store->FirstFileNumber +
                     platform::Random(store->LastFileNumber - store->FirstFileNumber + 1);
    ASSERT_GE(file, 1);
    ASSERT_LE(file, 36);
    ++seen[file];
  }
  for (int n = 1; n <= 36; ++n) EXPECT_GT(seen[n], 0) << n;
  store->LoadQuote(false);
  EXPECT_GE(store->FileNumber, 1);
  EXPECT_LE(store->FileNumber, 36);
}

TEST_F(MainWindowTest, NoActivationCheckAndEveryItemStaysEnabled) {
  // No quote folder at all, as a database-less start would have it.
  env.Unset("PERNOVAL");
  testsupport::TempDir current;
  ScopedCurrentFolder in(current.path());
  TForm1& f = MakeForm1();
  f.Show();
  EXPECT_TRUE(hl.Dialogs().empty());
  hl.OnNextModal([&] { hl.PressEscape(); });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  EXPECT_EQ(form2m->QuoteText, "Leider keine bekannt...\n");
  // Another activation after the quote window: still nothing asked.
  f.Show();
  EXPECT_TRUE(hl.Dialogs().empty());
  for (ui::MenuItem* item : AllItems(f)) EXPECT_TRUE(item->Enabled()) << item->Caption();
}

TEST_F(MainWindowTest, TheMenuHasTheItemsOfAllEditions) {
  TForm1& f = MakeForm1();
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
            "Zeigen\nNochmals\nParameter\n  Anzeigen\n  Sprüchedatei\n    Eingeben\n"
            "    Zufällige Auswahl\n    Zurücksetzen auf Letztes\n  Spruch\n    Eingeben\n"
            "    Zufällige Auswahl\n    Zurücksetzen auf Letztes\n  Sprüchedatei und Spruch\n"
            "    Spruchabfolge Vorwärts\n    Spruchabfolge Rückwärts\n"
            "    Beides Zufällige Auswahl\n    Beides Zurück auf Letztes\nAutor\nEnde\n");
}

TEST_F(MainWindowTest, TheAboutTextHasEightLinesJoinedByLf) {
  TForm1& f = ShownMain();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miAutor));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  const ui::MessageDialogSpec& about = hl.Dialogs()[0].spec;
  EXPECT_EQ(about.caption, "Autor");
  EXPECT_EQ(about.kind, MsgDlgType::Custom);
  EXPECT_EQ(about.buttons, std::vector<MsgDlgBtn>{MsgDlgBtn::OK});
  EXPECT_EQ(about.text, f.AboutText());
  EXPECT_EQ(about.text.find('\r'), std::string::npos);
  EXPECT_NE(about.text.back(), '\n');
  std::vector<std::string> lines;
  std::string text = about.text;
  for (std::size_t at; (at = text.find('\n')) != std::string::npos;) {
    lines.push_back(text.substr(0, at));
    text.erase(0, at + 1);
  }
  lines.push_back(text);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Pernoval Version 4.72");
  EXPECT_EQ(lines[1], shared::RangeMarkerMakerText());
  EXPECT_EQ(lines[2], "");
  EXPECT_NE(lines[3].find("2001"), std::string::npos);
  EXPECT_NE(lines[3].find("16-Bit-Windows"), std::string::npos);
  EXPECT_NE(lines[4].find("2017"), std::string::npos);
  EXPECT_NE(lines[4].find("Linux Mint"), std::string::npos);
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Weitere Pläne: Umstellen von Datei auf SQLite,");
  EXPECT_NE(lines[7].find("Android"), std::string::npos);
}

TEST_F(MainWindowTest, NochmalsDoesNothingBeforeZeigenAndRepeatsTheQuoteAfterIt) {
  TForm1& f = ShownMain();
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(hl.PendingScripts(), 0u);
  EXPECT_EQ(form2m->Memo1.Text(), "Memo1");

  StepThrough(2, 4);
  std::vector<std::string> seen;
  auto record_and_close = [&] {
    EXPECT_TRUE(hl.FormShown(*form2m));
    EXPECT_FALSE(hl.FormShown(*form2l));
    seen.push_back(form2m->Label1.Caption() + " " + form2m->Memo1.Text());
    hl.PressEscape();
  };
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miZeigen));
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miNochmal));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "002 # 005 " + QuoteTextOf(2, 5));
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(store->QuoteNumber, 5);
  // The label window was never opened.
  EXPECT_EQ(form2l->Label2.Caption(), "Label2");
}

TEST_F(MainWindowTest, NochmalsStartsWithTheLastQuoteThatTheWindowLoaded) {
  TForm1& f = ShownMain();
  StepThrough(3, 1);
  hl.OnNextModal([&] {
    hl.AdvanceTime(12000);  // two further quotes: 3 and 4
    EXPECT_EQ(form2m->Label1.Caption(), "003 # 004");
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  std::string numbers, text, countdown;
  hl.OnNextModal([&] {
    numbers = form2m->Label1.Caption();
    text = form2m->Memo1.Text();
    countdown = form2m->Label3.Caption();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(numbers, "003 # 004");
  EXPECT_EQ(text, QuoteTextOf(3, 4));
  EXPECT_EQ(countdown, "01/10 # 05");
}

TEST_F(MainWindowTest, ShowQuoteWindowHandsTheWholeTextToTheMemoWindow) {
  MakeForm1();
  const std::string text(70000, 'x');
  std::string shown;
  hl.OnNextModal([&] {
    shown = form2m->Memo1.Text();
    EXPECT_EQ(form2m->Label1.Caption(), "1000 # 007");
    hl.PressEscape();
  });
  viewer::e472::ShowQuoteWindow(text, 1000, 7);
  EXPECT_EQ(shown, text);
  EXPECT_EQ(form2m->FileNumber, 1000);
  EXPECT_EQ(form2m->QuoteNumber, 7);
}

// The fields the ten choice actions read and write.
struct Choices {
  std::int32_t chosen_file, chosen_quote, previous_file, previous_quote, step, file, quote, limit;
  bool loaded, quote_unsaved;
  std::string text;
  bool operator==(const Choices&) const = default;
};

Choices Snapshot(const viewer::e472::TPernoval& s) {
  return {s.ChosenFile,   s.ChosenQuote,        s.PreviousFileChoice, s.PreviousQuoteChoice,
          s.SequenceStep, s.FileNumber,         s.QuoteNumber,        s.QuoteLimit,
          s.QuoteLoaded,  s.QuoteChoiceUnsaved, s.QuoteText};
}

void Restore(viewer::e472::TPernoval& s, const Choices& c) {
  s.ChosenFile = c.chosen_file;
  s.ChosenQuote = c.chosen_quote;
  s.PreviousFileChoice = c.previous_file;
  s.PreviousQuoteChoice = c.previous_quote;
  s.SequenceStep = c.step;
  s.FileNumber = c.file;
  s.QuoteNumber = c.quote;
  s.QuoteLimit = c.limit;
  s.QuoteLoaded = c.loaded;
  s.QuoteChoiceUnsaved = c.quote_unsaved;
  s.QuoteText = c.text;
}

TEST_F(MainWindowTest, EachChoiceCommandRunsExactlyItsOneOperation) {
  TForm1& f = ShownMain();
  store->FirstFileNumber = 2;
  store->LastFileNumber = 2;
  struct Case {
    ui::MenuItem& item;
    void (viewer::QuoteEngine::*operation)();
    const char* chooser_caption;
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
  const Choices start{3, 4, 2, 6, 0, 3, 9, kQuotesPerFile, true, true, QuoteTextOf(3, 9)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.Caption() + " in " + c.item.Parent()->Caption());
    Restore(*store, start);
    chooser = FakeChooser{};
    chooser.answer = 2;
    ASSERT_TRUE(hl.Click(c.item));
    const Choices by_menu = Snapshot(*store);
    EXPECT_EQ(chooser.shown, c.chooser_caption ? 1 : 0);
    if (c.chooser_caption) {
      EXPECT_EQ(chooser.caption, c.chooser_caption);
    }

    Restore(*store, start);
    ((*store).*c.operation)();
    EXPECT_EQ(by_menu, Snapshot(*store));
    EXPECT_FALSE(by_menu == start);
    EXPECT_TRUE(hl.Dialogs().empty());
    EXPECT_FALSE(hl.FormShown(*form2m));
    EXPECT_FALSE(hl.FormShown(*form2l));
  }
}

TEST_F(MainWindowTest, AnzeigenShowsTheParameterTextWithLfAsInformation) {
  TForm1& f = ShownMain();
  store->ChosenFile = 0;
  store->FileNumber = 7;
  store->ChosenQuote = 0;
  store->QuoteNumber = 12;
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miParaAnzeigen));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[0].spec.text,
            "(zufällige)  Sprüche  d a t e i : 07\n\nzufälliger  S p r u c h : 012\n");
}

TEST_F(MainWindowTest, TheExitQuestionDecidesForEndeAndTheCloseBoxAlike) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool closes;
    bool error_dialog;
  };
  const Case cases[] = {
      {"Ja", [&] { hl.AnswerNextDialog(MsgDlgBtn::Yes); }, true, false},
      {"Nein", [&] { hl.AnswerNextDialog(MsgDlgBtn::No); }, false, false},
      {"Esc", [&] { hl.AnswerNextDialogEscape(); }, false, false},
      {"anderes Ergebnis", [&] { hl.AnswerNextDialogWith(ui::mrAbort); }, true, true},
  };
  for (bool by_menu : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (by_menu ? " (Ende)" : " (Schliessfeld)"));
      TForm1& f = ShownMain();
      StepThrough(2, 3);
      const Choices before = Snapshot(*store);
      c.answer();
      if (c.error_dialog) hl.AnswerNextDialog(MsgDlgBtn::OK);
      ASSERT_TRUE(by_menu ? hl.Click(f.miEnde) : hl.CloseBox(f));
      EXPECT_EQ(hl.PendingScripts(), 0u);
      EXPECT_EQ(hl.FormShown(f), !c.closes);
      ASSERT_EQ(hl.Dialogs().size(), c.error_dialog ? 2u : 1u);
      const ui::MessageDialogSpec& q = hl.Dialogs()[0].spec;
      EXPECT_EQ(q.text, "Programm beenden?");
      EXPECT_EQ(q.kind, MsgDlgType::Warning);
      EXPECT_EQ(q.buttons, (std::vector<MsgDlgBtn>{MsgDlgBtn::Yes, MsgDlgBtn::No}));
      EXPECT_EQ(q.defaultButton, MsgDlgBtn::No);
      EXPECT_EQ(q.helpContext, 0);
      if (c.error_dialog) {
        EXPECT_EQ(hl.Dialogs()[1].spec.text, "Fehler?");
      }
      EXPECT_EQ(Snapshot(*store), before);
      form1.reset();
    }
  }
}

TEST_F(MainWindowTest, TheMessageRoutinesOfTheModule) {
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  viewer::e472::ShowInfo("Hinweis");
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  viewer::e472::ShowCaptionedMessage("Titel", "Text");
  hl.AnswerNextDialog(MsgDlgBtn::Yes);
  EXPECT_EQ(viewer::e472::CaptionedMessageDialog("Frage", "Ja?", {MsgDlgBtn::Yes}, 7), ui::mrYes);
  ASSERT_EQ(hl.Dialogs().size(), 3u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[1].spec.caption, "Titel");
  EXPECT_EQ(hl.Dialogs()[2].spec.caption, "Frage");
  EXPECT_EQ(hl.Dialogs()[2].spec.helpContext, 7);
}

}  // namespace
}  // namespace e472test
