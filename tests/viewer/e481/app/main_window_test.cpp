// The main window of edition 4.81 on the headless widgetset: creation, caption and about
// text of both builds, the end of the application, and the database check at activation.
// What it does alike with edition 4.72 stands in tests/viewer/common's typed tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shared/range_marker.h"
#include "tests/viewer/common/main_window_cases.h"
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

// ---- what the main window does alike with edition 4.72 ----

// The main window (shown with the database taken as open, so that no check runs) and its
// one quote window.
class E481MainWindow : public AppWorld {
 protected:
  static constexpr std::string_view kLineBreak = "\r\n";

  void SetUp() override {
    AppWorld::SetUp();
    MakeForm2();
  }
  viewer::MemoQuoteWindow& MemoWindow() { return *form2; }
  void ExpectOnlyTheMemoWindowShown() { EXPECT_TRUE(hl.FormShown(*form2)); }
  bool AnyQuoteWindowShown() { return hl.FormShown(*form2); }
  void ExpectTheOtherQuoteWindowsUntouched() {}
  static void ShowQuoteWindow(const std::string& text, std::int32_t file, std::int32_t quote) {
    viewer::ShowQuoteWindow(text, file, quote);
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

    const std::vector<std::string> lines = viewertest::SplitLines(about.text, "\r\n");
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

// ---- the exit question ----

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

namespace viewertest {
INSTANTIATE_TYPED_TEST_SUITE_P(E481, EditionMainWindowTest, apptest::E481MainWindow);
}  // namespace viewertest
