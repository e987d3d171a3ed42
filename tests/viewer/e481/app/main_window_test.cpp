// The main window on the headless widgetset: creation, the menu and its operations,
// Nochmals, the exit question, caption and about text of both builds, and the database
// check at activation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shared/range_marker.h"
#include "tests/viewer/e481/app/app_world.h"
#include "viewer/e481/sql_components.h"

namespace apptest {
namespace {

using ui::MsgDlgBtn;
using ui::MsgDlgType;

class MainWindowTest : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    MakeForm2();
  }

  // The main window shown, with the database taken as open so that no check runs.
  viewer::TForm1& ShownMain(int bits = static_cast<int>(sizeof(void*) * 8)) {
    viewer::TForm1& f = MakeForm1(bits);
    store->DatabaseOpen = true;
    f.Show();
    hl.ClearDialogs();
    return f;
  }

  // A readable database: the view vwZitate, with no rows.
  void CreateDatabase(const std::string& path) {
    viewer::TSQLite3Connection connection;
    connection.DatabaseName = path;
    connection.ReadOnly = false;
    connection.Open();
    connection.ExecuteDirect(
        "CREATE TABLE tbZitate (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, KATEGORIE "
        "INTEGER NOT NULL, NUMMER INTEGER NOT NULL, SPRUCH TEXT NOT NULL, LETZTERZUGRIFF "
        "DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)");
    connection.ExecuteDirect(
        "CREATE VIEW vwZitate AS SELECT ID, KATEGORIE, NUMMER, SUBSTR(SPRUCH, 1, 40) AS "
        "KURZSPRUCH, LETZTERZUGRIFF FROM tbZitate");
  }

  std::vector<std::string> DialogTexts() const {
    std::vector<std::string> texts;
    for (const auto& d : hl.Dialogs()) texts.push_back(d.spec.text);
    return texts;
  }
};

// ---- creation ----

TEST_F(MainWindowTest, CreationTakesTheRangeFromTheMarkerAndCountsOneFile) {
  EXPECT_EQ(shared::ReadRangeMarker().von, "001");
  EXPECT_EQ(shared::ReadRangeMarker().bis, "041");
  viewer::TForm1& f = MakeForm1();
  EXPECT_EQ(store->FirstFileNumber, 1);
  EXPECT_EQ(store->LastFileNumber, 41);
  EXPECT_GE(store->FileNumber, 1);
  EXPECT_LE(store->FileNumber, 41);
  // The file chosen was counted when it exists (files 1 to 3 here), and no text was read.
  if (store->FileNumber <= kFiles) {
    EXPECT_EQ(store->QuoteLimit, kQuotesPerFile);
  } else {
    EXPECT_EQ(store->QuoteLimit, 0);
  }
  EXPECT_TRUE(store->QuoteText.empty());
  EXPECT_FALSE(store->QuoteLoaded);
  EXPECT_EQ(f.Left(), 304);
  EXPECT_EQ(f.Top(), 93);
  EXPECT_EQ(f.Width(), 981);
  EXPECT_EQ(f.Height(), 622);
  EXPECT_EQ(f.Menu(), &f.MainMenu1);
}

TEST_F(MainWindowTest, RandomFilesLieWithinOneToFortyOne) {
  MakeForm1();
  // Every file choice seeds from the millisecond tick count, so the draws are spread over
  // different ticks.
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    store->LoadQuote(false);
    ASSERT_GE(store->FileNumber, 1);
    ASSERT_LE(store->FileNumber, 41);
    seen.insert(store->FileNumber);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(seen.size(), 10u);
}

TEST_F(MainWindowTest, CaptionAndAboutTextOfEachBuild) {
  struct Case {
    int bits;
    const char* caption;
    const char* first_line;
  };
  const Case cases[] = {
      {64, "Pernoval (64)",
       "Pernoval   Sprücheprogramm   V 4.81 (64bit) 04.12.2023   Kestrum Zitate-Service"},
      {32, "Pernoval",
       "Pernoval   Sprücheprogramm   V 4.81 (32bit) 04.12.2023   Kestrum Zitate-Service"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    viewer::TForm1& f = ShownMain(c.bits);
    EXPECT_EQ(f.Caption(), c.caption);
    hl.AnswerNextDialog(MsgDlgBtn::OK);
    ASSERT_TRUE(hl.Click(f.miAutor));
    ASSERT_EQ(hl.Dialogs().size(), 1u);
    const ui::MessageDialogSpec& about = hl.Dialogs()[0].spec;
    EXPECT_EQ(about.caption, "Autor");
    EXPECT_EQ(about.kind, MsgDlgType::Custom);
    EXPECT_EQ(about.buttons, std::vector<MsgDlgBtn>{MsgDlgBtn::OK});
    EXPECT_EQ(about.text, f.AboutText());

    std::vector<std::string> lines;
    std::string text = about.text;
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) {
      lines.push_back(text.substr(0, at));
      text.erase(0, at + 2);
    }
    lines.push_back(text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], c.first_line);
    EXPECT_EQ(lines[1], "");
    EXPECT_NE(lines[2].find("2001"), std::string::npos);
    EXPECT_NE(lines[3].find("2017"), std::string::npos);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Weitere Pläne: Umstellen von Datei auf SQLite,");
    EXPECT_NE(lines[6].find("Android"), std::string::npos);
    EXPECT_EQ(about.text.find('\n', 0) - 1, about.text.find("\r\n"));
    EXPECT_NE(about.text.back(), '\n');
    form1.reset();
  }
}

TEST_F(MainWindowTest, TheMenuHasItsItemsInOrder) {
  viewer::TForm1& f = MakeForm1();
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

TEST_F(MainWindowTest, NochmalsDoesNothingBeforeZeigenAndRepeatsTheQuoteAfterIt) {
  viewer::TForm1& f = ShownMain();
  // No quote read yet: no window opens (an opening without a script would throw).
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(hl.PendingScripts(), 0u);
  EXPECT_EQ(form2->Memo1.Text(), "Memo1");

  StepThrough(2, 4);
  struct Seen {
    std::string numbers, text;
  };
  std::vector<Seen> seen;
  auto record_and_close = [&] {
    seen.push_back({form2->Label1.Caption(), form2->Memo1.Text()});
    hl.PressEscape();
  };
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miZeigen));
  hl.OnNextModal(record_and_close);
  ASSERT_TRUE(hl.Click(f.miNochmal));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].numbers, "002 # 005");
  EXPECT_EQ(seen[0].text, QuoteTextOf(2, 5));
  EXPECT_EQ(seen[1].numbers, seen[0].numbers);
  EXPECT_EQ(seen[1].text, seen[0].text);
  // Nochmals loaded nothing.
  EXPECT_EQ(store->QuoteNumber, 5);
}

TEST_F(MainWindowTest, NochmalsStartsWithTheLastQuoteThatTheWindowLoaded) {
  viewer::TForm1& f = ShownMain();
  StepThrough(3, 1);
  hl.OnNextModal([&] {
    hl.AdvanceTime(12000);  // two further quotes: 3 and 4
    EXPECT_EQ(form2->Label1.Caption(), "003 # 004");
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miZeigen));
  std::string numbers, text, countdown;
  hl.OnNextModal([&] {
    numbers = form2->Label1.Caption();
    text = form2->Memo1.Text();
    countdown = form2->Label3.Caption();
    hl.PressEscape();
  });
  ASSERT_TRUE(hl.Click(f.miNochmal));
  EXPECT_EQ(numbers, "003 # 004");
  EXPECT_EQ(text, QuoteTextOf(3, 4));
  EXPECT_EQ(countdown, "01/10 # 05");
}

TEST_F(MainWindowTest, ShowQuoteWindowHandsOverTheWholeText) {
  MakeForm1();
  const std::string text(70000, 'x');
  std::string shown;
  hl.OnNextModal([&] {
    shown = form2->Memo1.Text();
    EXPECT_EQ(form2->Label1.Caption(), "1000 # 007");
    hl.PressEscape();
  });
  viewer::ShowQuoteWindow(text, 1000, 7);
  EXPECT_EQ(shown, text);
  EXPECT_EQ(form2->FileNumber, 1000);
  EXPECT_EQ(form2->QuoteNumber, 7);
}

// ---- the choice commands ----

// The fields the ten choice actions read and write.
struct Choices {
  std::int32_t chosen_file, chosen_quote, previous_file, previous_quote, step, file, quote, limit;
  bool loaded, quote_unsaved;
  std::string text;
  bool operator==(const Choices&) const = default;
};

Choices Snapshot(const viewer::TPernoval& s) {
  return {s.ChosenFile,   s.ChosenQuote,        s.PreviousFileChoice, s.PreviousQuoteChoice,
          s.SequenceStep, s.FileNumber,         s.QuoteNumber,        s.QuoteLimit,
          s.QuoteLoaded,  s.QuoteChoiceUnsaved, s.QuoteText};
}

void Restore(viewer::TPernoval& s, const Choices& c) {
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
  viewer::TForm1& f = ShownMain();
  // One file in the range, so that even the random choices give the same results twice.
  store->FirstFileNumber = 2;
  store->LastFileNumber = 2;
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
                      /*limit=*/kQuotesPerFile,
                      /*loaded=*/true,
                      /*quote_unsaved=*/true,
                      /*text=*/QuoteTextOf(3, 9)};
  chooser.answer = 2;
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
    chooser.shown = 0;
    ((*store).*c.operation)();
    const Choices direct = Snapshot(*store);
    EXPECT_EQ(by_menu, direct);
    EXPECT_FALSE(by_menu == start);
    // No window and no dialog besides the chooser.
    EXPECT_TRUE(hl.Dialogs().empty());
    EXPECT_FALSE(hl.FormShown(*form2));
  }
}

TEST_F(MainWindowTest, AnzeigenShowsTheParameterTextAsInformation) {
  viewer::TForm1& f = ShownMain();
  store->ChosenFile = 0;
  store->FileNumber = 7;
  store->ChosenQuote = 0;
  store->QuoteNumber = 12;
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miParaAnzeigen));
  ASSERT_EQ(hl.Dialogs().size(), 1u);
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[0].spec.text, store->ParameterText());
  EXPECT_EQ(hl.Dialogs()[0].spec.text,
            "(zufällige)  Sprüche  d a t e i : 07\r\n\r\nzufälliger  S p r u c h : 012\r\n");
}

// ---- the exit question ----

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
      {"Schliessfeld", [&] { hl.AnswerNextDialogCloseBox(); }, false, false},
      {"anderes Ergebnis", [&] { hl.AnswerNextDialogWith(ui::mrAbort); }, true, true},
      {"kein Ergebnis", [&] { hl.AnswerNextDialogWith(ui::mrNone); }, true, true},
  };
  for (bool by_menu : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (by_menu ? " (Ende)" : " (Schliessfeld)"));
      viewer::TForm1& f = ShownMain();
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
        EXPECT_EQ(hl.Dialogs()[1].spec.kind, MsgDlgType::Error);
      }
      // The choices are kept when the program goes on.
      EXPECT_EQ(Snapshot(*store), before);
      form1.reset();
    }
  }
}

TEST_F(MainWindowTest, AYesEndsTheApplicationOfTheMainWindow) {
  ui::Application().Initialize();
  store->DatabaseOpen = true;
  viewer::TForm1& f = ui::Application().CreateForm<viewer::TForm1>();
  hl.OnNextModal([&] {
    hl.AnswerNextDialog(MsgDlgBtn::No);
    ASSERT_TRUE(hl.Click(f.miEnde));
    EXPECT_TRUE(hl.FormShown(f));
    EXPECT_FALSE(ui::Application().Terminated());
    hl.AnswerNextDialog(MsgDlgBtn::Yes);
    ASSERT_TRUE(hl.Click(f.miEnde));
  });
  ui::Application().Run();
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_FALSE(hl.FormShown(f));
  ui::Application().DestroyForms();
}

// ---- the database check at activation ----

TEST_F(MainWindowTest, AFailedCheckShowsOneMessageAndDisablesTheQuoteCommands) {
  viewer::TForm1& f = MakeForm1();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  f.Show();
  EXPECT_EQ(hl.PendingScripts(), 0u);
  ASSERT_EQ(DialogTexts(), std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
  EXPECT_EQ(hl.Dialogs()[0].spec.kind, MsgDlgType::Information);
  EXPECT_EQ(hl.Dialogs()[0].spec.buttons, std::vector<MsgDlgBtn>{MsgDlgBtn::OK});
  EXPECT_FALSE(store->DatabaseOpen);
  EXPECT_FALSE(f.miZeigen.Enabled());
  EXPECT_FALSE(f.miNochmal.Enabled());
  EXPECT_FALSE(f.mIParameter.Enabled());
  EXPECT_TRUE(f.miAutor.Enabled());
  EXPECT_TRUE(f.miEnde.Enabled());
  // The submenu's items are out of reach with it.
  EXPECT_FALSE(hl.Click(f.miZeigen));
  EXPECT_FALSE(hl.Click(f.miParaAnzeigen));
  EXPECT_FALSE(hl.Click(f.miAbfolgeVor));
  EXPECT_EQ(store->SequenceStep, 0);
  EXPECT_TRUE(hl.FormShown(f));
  EXPECT_EQ(hl.ActiveForm(), &f);
}

TEST_F(MainWindowTest, AutorAndEndeWorkAfterAFailedCheckAndLaterActivationsCheckAgain) {
  viewer::TForm1& f = MakeForm1();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  f.Show();
  hl.ClearDialogs();

  // The about box closes, the window is active again and checks once more: one message.
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  ASSERT_TRUE(hl.Click(f.miAutor));
  EXPECT_EQ(hl.PendingScripts(), 0u);
  ASSERT_EQ(hl.Dialogs().size(), 2u);
  EXPECT_EQ(hl.Dialogs()[0].spec.caption, "Autor");
  EXPECT_EQ(hl.Dialogs()[1].spec.text, "Datenbank Fehler???  Disable Menü");
  hl.ClearDialogs();

  // Another window taking the activation and giving it back: one check, one message.
  viewer::TForm2& other = *form2;
  other.Show();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  other.Hide();
  EXPECT_EQ(hl.ActiveForm(), &f);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
  hl.ClearDialogs();

  // Ende: the exit question, answered Yes, ends it without a further check.
  hl.AnswerNextDialog(MsgDlgBtn::Yes);
  ASSERT_TRUE(hl.Click(f.miEnde));
  EXPECT_EQ(hl.PendingScripts(), 0u);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Programm beenden?"});
  EXPECT_FALSE(hl.FormShown(f));
}

TEST_F(MainWindowTest, ExitQuestionAnsweredNoAfterAFailedCheckKeepsTheWindowUsable) {
  // Nein, Esc and the close box keep the window; the activation that the question's
  // closing brings checks again, so the failure message comes once more.
  const std::vector<std::function<void()>> answers = {
      [&] { hl.AnswerNextDialog(MsgDlgBtn::No); },
      [&] { hl.AnswerNextDialogEscape(); },
      [&] { hl.AnswerNextDialogCloseBox(); },
  };
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(i);
    viewer::TForm1& f = MakeForm1();
    hl.AnswerNextDialog(MsgDlgBtn::OK);
    f.Show();
    hl.ClearDialogs();
    answers[i]();
    hl.AnswerNextDialog(MsgDlgBtn::OK);
    ASSERT_TRUE(hl.Click(f.miEnde));
    EXPECT_EQ(hl.PendingScripts(), 0u);
    EXPECT_EQ(DialogTexts(),
              (std::vector<std::string>{"Programm beenden?", "Datenbank Fehler???  Disable Menü"}));
    EXPECT_TRUE(hl.FormShown(f));
    EXPECT_EQ(hl.ActiveForm(), &f);
    EXPECT_TRUE(f.miEnde.Enabled());
    EXPECT_TRUE(f.miAutor.Enabled());
    hl.ClearDialogs();

    // The message's closing does not check; a later activation does.
    form2->Show();
    hl.AnswerNextDialog(MsgDlgBtn::OK);
    form2->Hide();
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
    hl.ClearDialogs();
    f.Hide();
  }
}

TEST_F(MainWindowTest, ADatabaseThatAppearsLaterOpensButTheItemsStayDisabled) {
  if (!viewer::SqliteLibraryAvailable()) {
    GTEST_SKIP() << viewer::SqliteLibraryName() << " cannot be loaded here";
  }
  viewer::TForm1& f = MakeForm1();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  f.Show();
  ASSERT_FALSE(f.miZeigen.Enabled());
  hl.ClearDialogs();

  CreateDatabase(dir / "dbZitate.s3db");
  viewer::TForm2& other = *form2;
  other.Show();
  other.Hide();  // the main window is active again: the check now succeeds
  EXPECT_TRUE(hl.Dialogs().empty());
  EXPECT_TRUE(store->DatabaseOpen);
  EXPECT_FALSE(f.miZeigen.Enabled());
  EXPECT_FALSE(f.miNochmal.Enabled());
  EXPECT_FALSE(f.mIParameter.Enabled());
}

TEST_F(MainWindowTest, AReadableDatabasePassesSilentlyAndIsNotCheckedAgain) {
  if (!viewer::SqliteLibraryAvailable()) {
    GTEST_SKIP() << viewer::SqliteLibraryName() << " cannot be loaded here";
  }
  CreateDatabase(dir / "dbZitate.s3db");
  viewer::TForm1& f = MakeForm1();
  f.Show();
  EXPECT_TRUE(hl.Dialogs().empty());
  EXPECT_TRUE(store->DatabaseOpen);
  for (ui::MenuItem* item : {&f.miZeigen, &f.miNochmal, &f.mIParameter, &f.miAutor, &f.miEnde})
    EXPECT_TRUE(item->Enabled()) << item->Caption();

  // Even with the file gone, later activations run no check.
  std::remove((dir / "dbZitate.s3db").c_str());
  form2->Show();
  form2->Hide();
  EXPECT_EQ(hl.ActiveForm(), &f);
  EXPECT_TRUE(hl.Dialogs().empty());
  EXPECT_TRUE(f.miZeigen.Enabled());
}

TEST_F(MainWindowTest, ADatabaseWithoutTheViewFailsTheCheck) {
  if (!viewer::SqliteLibraryAvailable()) {
    GTEST_SKIP() << viewer::SqliteLibraryName() << " cannot be loaded here";
  }
  {
    viewer::TSQLite3Connection connection;
    connection.DatabaseName = dir / "dbZitate.s3db";
    connection.ReadOnly = false;
    connection.Open();
    connection.ExecuteDirect("CREATE TABLE tbZitate (ID INTEGER)");
  }
  const std::string before = testsupport::ReadFileBytes(dir / "dbZitate.s3db");
  viewer::TForm1& f = MakeForm1();
  hl.AnswerNextDialog(MsgDlgBtn::OK);
  f.Show();
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
  EXPECT_FALSE(f.miZeigen.Enabled());
  EXPECT_FALSE(store->DatabaseOpen);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "dbZitate.s3db"), before);
}

}  // namespace
}  // namespace apptest
