// The main window's database check with the real sqlite3.dll and real database files, on
// the Win32 widgetset in this process: the model is the program's own (the running
// system's parameters, environment and current folder), the windows are the program's.
// A passing check shows nothing and leaves every menu item usable; a failing one shows
// its message once, greys the quote commands and leaves the file as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "tests/support/process.h"
#include "tests/support/scoped.h"
#include "tests/viewer/e481/app/app_support.h"
#include "tests/viewer/e481/app/win32_app_test.h"
#include "tests/viewer/e481/model/model_test_support.h"
#include "tests/viewer/e481/sqlite/database_files.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/sql_components.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

using namespace wintest;
using sqlitetest::Content;

namespace {

constexpr int kFiles = 41;  // the range of the program's marker
constexpr int kQuotesPerFile = 12;
const std::vector<std::string> kQuoteCommands[] = {{"Zeigen"}, {"Nochmals"}, {"Parameter"}};
const std::vector<std::string> kOtherCommands[] = {{"Autor"}, {"Ende"}};

// What the quote window showed: its number label, its countdown and its text.
struct Shown {
  std::string numbers, countdown, memo;
};

class DatabaseCheckWindow : public apptest::Win32AppTest {
 protected:
  void SetUp() override {
    Win32AppTest::SetUp();
    if (IsSkipped()) return;
    // The library lies beside this program, as it lies beside moxilend.exe.
    ASSERT_TRUE(viewer::SqliteLibraryAvailable()) << "sqlite3.dll not loaded";
    // The search must see only what a test puts in place.
    env_.Unset("Pernoval");
    env_.Unset("Pernoval2");
    for (int n = 1; n <= kFiles; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "zitate.%03d", n);
      testsupport::WriteFileBytes(work_ / name, apptest::QuoteFileBody(n, kQuotesPerFile));
    }
    viewer::SystemMessageHook = [this](const std::string& text) { notices_.push_back(text); };
  }

  void TearDown() override {
    viewer::SystemMessageHook = nullptr;
    Win32AppTest::TearDown();
    store_.reset();
    folder_.reset();
  }

  // Starts the viewer's model and windows in the folder `work_` with parameter 2, and
  // shows the main window: its first activation checks the database.
  void Start(const std::string& param2 = {}) {
    modeltest::SetParameters("", param2);
    folder_ = std::make_unique<testsupport::ScopedCurrentFolder>(work_.path());
    viewer::LocatorOptions options = viewer::DefaultLocatorOptions();
    options.database = &database_;
    store_ = std::make_unique<viewer::TPernoval>(options);
    viewer::QuoteServer = store_.get();
    CreateWindows();
    AnswerEvery("Information", failures_);
    viewer::Form1->Show();
  }

  // Runs the message loop until pred holds; false when it did not within the bound.
  bool PumpUntil(const std::function<bool()>& pred, int timeout_ms = 20000) {
    for (int waited = 0; waited < timeout_ms; waited += 20) {
      if (pred()) return true;
      Pump(20);
    }
    return pred();
  }

  // The about box, answered; returns how many failure messages had come when it showed.
  // The box runs after every activation that came before it, so the count is final.
  size_t FailuresBeforeAbout() {
    // Shared with the wait, which may outlive this call when the box comes too late.
    struct State {
      size_t seen = 0;
      bool shown = false;
    };
    auto state = std::make_shared<State>();
    Await([] { return FindDialog("Autor") != nullptr; },
          [this, state] {
            state->seen = failures_.size();
            state->shown = true;
            Answer(FindDialog("Autor"), IDOK);
          },
          20000);
    Command({"Autor"});
    EXPECT_TRUE(PumpUntil([state] { return state->shown && FindDialog("Autor") == nullptr; }));
    return state->seen;
  }

  void Command(const std::vector<std::string>& path) {
    HWND form = H(*viewer::Form1);
    UINT id = MenuItemId(form, path);
    ASSERT_NE(id, 0u) << path.back();
    MenuCommand(form, id);
  }

  // Runs a menu command that opens the quote window, and closes it at once by Esc.
  Shown ShowByCommand(const std::vector<std::string>& path) {
    viewer::TForm2& q = *viewer::Form2;
    struct State {
      Shown shown;
      bool closed = false;
    };
    auto state = std::make_shared<State>();
    Await([&q, this] { return Visible(H(q)); },
          [&q, this, state] {
            // Only this test moves the window on.
            q.Timer1.SetInterval(600000);
            state->shown = {Text(H(q.Label1)), Text(H(q.Label3)), Text(H(q.Memo1))};
            Key(VK_ESCAPE);
            state->closed = true;
          },
          20000);
    Command(path);
    EXPECT_TRUE(PumpUntil([&q, this, state] { return state->closed && !Visible(H(q)); }))
        << path.back();
    return state->shown;
  }

  void ExpectItems(bool quote_commands_enabled) {
    HWND form = H(*viewer::Form1);
    for (const auto& path : kQuoteCommands)
      EXPECT_EQ(MenuItemEnabled(form, path), quote_commands_enabled) << path[0];
    for (const auto& path : kOtherCommands) EXPECT_TRUE(MenuItemEnabled(form, path)) << path[0];
  }

  testsupport::ScopedEnv env_;
  testsupport::TempDir work_;   // the current folder of the viewer
  testsupport::TempDir other_;  // a candidate folder
  std::unique_ptr<testsupport::ScopedCurrentFolder> folder_;
  viewer::TZitateDB database_;
  std::unique_ptr<viewer::TPernoval> store_;
  std::vector<std::string> failures_;
  std::vector<std::string> notices_;
};

// ---- a check that passes ----

enum class Where { kWork, kOther };

struct PassCase {
  const char* name;
  Where where;           // the folder of the database
  const char* file;      // its name there
  const char* pernoval;  // "other": the variable Pernoval names the candidate folder
  const char* param2;    // parameter 2; "other\\" stands for the candidate folder
  const char* expected;  // the path the connection opens, "other\\" as above
};

const PassCase kPassCases[] = {
    {"CurrentFolder", Where::kWork, "dbZitate.s3db", "", "", "dbZitate.s3db"},
    {"PernovalVariable", Where::kOther, "dbZitate.s3db", "other", "", "other\\dbZitate.s3db"},
    {"ParameterTwoWithoutExtension", Where::kWork, "andere.s3db", "", "andere", "andere.s3db"},
    {"ParameterTwoWithExtension", Where::kWork, "andere.s3db", "", "andere.s3db", "andere.s3db"},
    {"ParameterTwoAsAPath", Where::kOther, "andere.s3db", "", "other\\andere",
     "other\\andere.s3db"},
};

// Test names carry the case's name, not its bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class PassingCheck : public DatabaseCheckWindow, public ::testing::WithParamInterface<PassCase> {
 protected:
  std::string Expand(const std::string& text) const {
    const std::string prefix = "other\\";
    if (text.rfind(prefix, 0) == 0) return other_ / text.substr(prefix.size());
    return text == "other" ? other_.path() : text;
  }
};

TEST_P(PassingCheck, OpensTheDatabaseWithoutAMessageAndChecksNoMore) {
  const PassCase& c = GetParam();
  const testsupport::TempDir& folder = c.where == Where::kWork ? work_ : other_;
  const std::string path = folder / c.file;
  sqlitetest::MakeDatabaseFile(path, Content::kQuoteDatabase);
  // A file of the default name that is no database: only the named file may be opened.
  if (std::string(c.file) != "dbZitate.s3db")
    sqlitetest::MakeDatabaseFile(work_ / "dbZitate.s3db", Content::kText);
  if (*c.pernoval) env_.Set("Pernoval", Expand(c.pernoval));
  const std::string before = testsupport::ReadFileBytes(path);
  const std::vector<std::string> entries = sqlitetest::FolderEntries(folder.path());

  Start(Expand(c.param2));
  ASSERT_TRUE(PumpUntil([this] { return store_->DatabaseOpen; })) << c.name;
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
  ExpectItems(true);
  viewer::TSQLite3Connection* connection = database_.SQLite3Connection1;
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(connection->Connected());
  EXPECT_EQ(connection->DatabaseName, Expand(c.expected));
  EXPECT_EQ(database_.SqlText, viewer::TZitateDB::kCountSql);

  // From now on nothing could be found: a second check would fail with its message.
  testsupport::TempDir empty;
  testsupport::ScopedCurrentFolder elsewhere(empty.path());
  env_.Set("Pernoval", empty.path());
  modeltest::SetParameters("", "");
  EXPECT_EQ(FailuresBeforeAbout(), 0u);
  const Shown shown = ShowByCommand({"Zeigen"});
  EXPECT_FALSE(shown.numbers.empty());
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(database_.SQLite3Connection1, connection);
  ExpectItems(true);

  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  EXPECT_EQ(sqlitetest::FolderEntries(folder.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Files, PassingCheck, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a check that fails ----

struct FailCase {
  const char* name;
  Content content;     // of the file that is tested
  const char* param2;  // names that file; empty: dbZitate.s3db
};

const FailCase kFailCases[] = {
    {"OnlyTableTbZitate", Content::kTableOnly, ""},
    {"EmptyFile", Content::kEmptyFile, ""},
    {"NoDatabase", Content::kText, ""},
    {"NoFile", Content::kNone, ""},
    // A good dbZitate.s3db lies there too, but parameter 2 names the file to test.
    {"ParameterTwoNamesNoDatabase", Content::kText, "andere"},
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class FailingCheck : public DatabaseCheckWindow, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingCheck, ShowsOneMessageGreysTheQuoteCommandsAndLeavesTheFile) {
  const FailCase& c = GetParam();
  const std::string path = work_ / (*c.param2 ? std::string(c.param2) + ".s3db" : "dbZitate.s3db");
  sqlitetest::MakeDatabaseFile(path, c.content);
  if (*c.param2) sqlitetest::MakeDatabaseFile(work_ / "dbZitate.s3db", Content::kQuoteDatabase);
  const std::string before = testsupport::ReadFileBytes(path);
  const std::vector<std::string> entries = sqlitetest::FolderEntries(work_.path());

  Start(c.param2);
  ASSERT_TRUE(PumpUntil([this] { return !failures_.empty(); })) << c.name;
  // The message came once; the next activation (after the about box) checks again.
  EXPECT_EQ(FailuresBeforeAbout(), 1u);
  EXPECT_TRUE(PumpUntil([this] { return failures_.size() == 2; }));
  EXPECT_EQ(failures_, std::vector<std::string>(2, viewer::kDatabaseFailureText));
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(store_->DatabaseOpen);
  ExpectItems(false);

  // No table or view was made and no journal is there, with the connection still open:
  // the folder and the file are as they were.
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  EXPECT_EQ(testsupport::FileExists(path), c.content != Content::kNone);
  EXPECT_EQ(sqlitetest::FolderEntries(work_.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Files, FailingCheck, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the database comes while the viewer runs ----

TEST_F(DatabaseCheckWindow, ADatabasePutInPlaceLaterIsOpenedButTheItemsStayGrey) {
  Start();
  ASSERT_TRUE(PumpUntil([this] { return !failures_.empty(); }));
  EXPECT_EQ(FailuresBeforeAbout(), 1u);
  ASSERT_TRUE(PumpUntil([this] { return failures_.size() == 2; }));

  sqlitetest::MakeDatabaseFile(work_ / "dbZitate.s3db", Content::kQuoteDatabase);
  // The activation after the next about box finds and opens it.
  EXPECT_EQ(FailuresBeforeAbout(), 2u);
  EXPECT_TRUE(PumpUntil([this] { return store_->DatabaseOpen; }));
  ASSERT_NE(database_.SQLite3Connection1, nullptr);
  EXPECT_TRUE(database_.SQLite3Connection1->Connected());
  // No further check and no further message; the items stay grey.
  EXPECT_EQ(FailuresBeforeAbout(), 2u);
  EXPECT_EQ(failures_.size(), 2u);
  EXPECT_TRUE(notices_.empty());
  ExpectItems(false);
}

// ---- the quote commands with the database open ----

// "FFF # QQQ" as numbers; {0, 0} when the label reads otherwise.
std::pair<int, int> Numbers(const std::string& label) {
  int file = 0, quote = 0;
  char rest = 0;
  if (label.size() != 9 || std::sscanf(label.c_str(), "%3d # %3d%c", &file, &quote, &rest) != 2)
    return {0, 0};
  return {file, quote};
}

TEST_F(DatabaseCheckWindow, ZeigenNochmalsAndASequenceShowQuotesOfTheFiles) {
  sqlitetest::MakeDatabaseFile(work_ / "dbZitate.s3db", Content::kQuoteDatabase);
  Start();
  ASSERT_TRUE(PumpUntil([this] { return store_->DatabaseOpen; }));

  const Shown first = ShowByCommand({"Zeigen"});
  const auto [file, quote] = Numbers(first.numbers);
  ASSERT_GE(file, 1) << first.numbers;
  EXPECT_LE(file, kFiles);
  ASSERT_GE(quote, 1) << first.numbers;
  EXPECT_LE(quote, kQuotesPerFile);
  EXPECT_EQ(first.memo, apptest::QuoteTextOf(file, quote));
  EXPECT_EQ(first.countdown, "01/10 # 05");

  const Shown again = ShowByCommand({"Nochmals"});
  EXPECT_EQ(again.numbers, first.numbers);
  EXPECT_EQ(again.memo, first.memo);

  // Forwards from the quote shown: the next one of the same file, the first after the last.
  Command({"Parameter", "Sprüchedatei und Spruch", "Spruchabfolge Vorwärts"});
  const Shown next = ShowByCommand({"Zeigen"});
  const int next_quote = quote % kQuotesPerFile + 1;
  EXPECT_EQ(Numbers(next.numbers), std::make_pair(file, next_quote)) << next.numbers;
  EXPECT_EQ(next.memo, apptest::QuoteTextOf(file, next_quote));

  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
  ExpectItems(true);
}

}  // namespace
