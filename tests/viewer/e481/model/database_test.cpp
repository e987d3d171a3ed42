// The database check with the real SQLite library (Linux), and its clean failure where
// the library is missing (no sqlite3.dll lies beside this test program under Wine).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/viewer/e481/model/fake_locator_services.h"
#include "tests/viewer/e481/model/model_test_support.h"
#include "viewer/e481/sql_components.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"
#include "viewer/e481/zitate_server_db.h"

namespace {

using viewer::TPernovalDB;
using viewer::TZitateDB;

// Decides which half of an expectation applies. On a Windows build the library is taken to be
// missing, so the tests then expect opening, counting and creating to fail without a notice;
// elsewhere they expect real results from SQLite.
bool LibraryExpected() {
  return !testsupport::IsWindowsBuild();
}

// Records every system notice of the model while it lives.
class NoticeRecorder {
 public:
  // The hook is a single global and the destructor sets it to nullptr rather than to an earlier
  // value, so two recorders must not overlap. The callback holds this object's address and is
  // removed before the object goes.
  NoticeRecorder() {
    viewer::SystemMessageHook = [this](const std::string& text) { notices.push_back(text); };
  }
  ~NoticeRecorder() { viewer::SystemMessageHook = nullptr; }
  std::vector<std::string> notices;
};

// Runs one statement on a file, creating it when missing (fixtures only).
void Execute(const std::string& path, const std::string& sql) {
  viewer::TSQLite3Connection connection;
  connection.DatabaseName = path;
  // Fixtures have to write, and a missing file is to be created.
  connection.ReadOnly = false;
  connection.ExecuteDirect(sql);
}

// A database as the viewer expects it: the schema its own statements create.
void MakeQuoteDatabase(const std::string& path) {
  TZitateDB db;
  // A failed ASSERT leaves only this helper and the calling test goes on. The local db is released
  // on return, which lets Execute write to the file afterwards.
  ASSERT_TRUE(db.CreateConnection(path));
  ASSERT_TRUE(db.CreateTables());
}

// Names come in no fixed order, which does not matter to the caller, who expects exactly one
// entry.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(SqliteLibrary, LoadedByFileName) {
  EXPECT_EQ(viewer::SqliteLibraryAvailable(), LibraryExpected());
  EXPECT_STREQ(viewer::SqliteLibraryName(),
               testsupport::IsWindowsBuild() ? "sqlite3.dll" : "libsqlite3.so.0");
}

// The last value does not mean a missing file: it stands for a file that exists but holds plain
// text.
enum class Fixture { kViewNoRows, kViewWithRows, kTableOnly, kEmptyFile, kNoDatabase };

struct CheckCase {
  const char* name;
  Fixture fixture;
  bool passes;  // with the library
};

const CheckCase kCheckCases[] = {
    {"view with no rows", Fixture::kViewNoRows, true},
    {"view with rows", Fixture::kViewWithRows, true},
    {"only tbZitate", Fixture::kTableOnly, false},
    {"empty file", Fixture::kEmptyFile, false},
    {"no database", Fixture::kNoDatabase, false},
};

// Where the library is missing no real database can be made, so filler bytes are written instead.
// That is enough there, because the check must fail anyway and the file only has to exist and stay
// unchanged.
void MakeFixture(Fixture fixture, const std::string& path) {
  switch (fixture) {
    case Fixture::kViewNoRows:
      if (LibraryExpected()) {
        MakeQuoteDatabase(path);
      } else {
        // The explicit length of 16 keeps the terminating zero of the header text; with 4080 zeros
        // the file has 4096 bytes.
        testsupport::WriteFileBytes(path,
                                    std::string("SQLite format 3\0", 16) + std::string(4080, '\0'));
      }
      break;
    case Fixture::kViewWithRows:
      if (LibraryExpected()) {
        MakeQuoteDatabase(path);
        Execute(path, "INSERT INTO tbZitate (KATEGORIE, NUMMER, SPRUCH) VALUES (1, 1, 'x')");
      } else {
        testsupport::WriteFileBytes(path, std::string(4096, 'S'));
      }
      break;
    case Fixture::kTableOnly:
      if (LibraryExpected()) {
        // The table alone is not enough, because the check counts the rows of the view.
        Execute(path,
                "CREATE TABLE tbZitate (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                "KATEGORIE INTEGER NOT NULL, NUMMER INTEGER NOT NULL, SPRUCH TEXT NOT NULL)");
      } else {
        testsupport::WriteFileBytes(path, std::string(2048, 'T'));
      }
      break;
    case Fixture::kEmptyFile:
      // SQLite accepts a file of zero bytes as a database without any tables, so the failure comes
      // from the missing view and not from the file format.
      testsupport::WriteFileBytes(path, "");
      break;
    case Fixture::kNoDatabase:
      testsupport::WriteFileBytes(path, "Das ist keine Datenbank.\r\n~001~\r\n");
      break;
  }
}

// The check as the main window's activation runs it, on parameter 2.
TEST(DatabaseCheck, FilesThroughParameterTwo) {
  for (const CheckCase& c : kCheckCases) {
    testsupport::TempDir dir;
    const std::string path = dir / "quotes.s3db";
    MakeFixture(c.fixture, path);
    const std::string before = testsupport::ReadFileBytes(path);
    NoticeRecorder recorder;
    {
      modeltest::FakeLocatorServices fake;
      fake.param2 = dir / "quotes";  // the extension is added
      // The locator asks the fake whether the file exists, while SQLite opens the real one, so the
      // path must be known to both.
      fake.files.insert(path);
      // Declared before the locator, which gets a pointer to it through the options, and so
      // destroyed after it.
      TZitateDB db;
      viewer::LocatorOptions options = modeltest::FakeOptions(fake, db);
      // FakeOptions sets a backslash, but this path is a real one and needs the separator of the
      // platform.
      options.path_delim = testsupport::PathDelim();
      TPernovalDB locator(options);
      ASSERT_TRUE(locator.CheckDatabase("dbZitate.s3db")) << c.name;
      EXPECT_EQ(locator.DatabaseFileName, path) << c.name;
      EXPECT_EQ(locator.DatabaseFolder, "") << c.name;
      const bool expected = c.passes && LibraryExpected();
      EXPECT_EQ(locator.OpenDatabase(), expected) << c.name;
      EXPECT_EQ(locator.DatabaseOpen, expected) << c.name;
      // Holds for the failing cases too: the count was the last statement set, so a check that
      // fails did not go on to another one.
      EXPECT_EQ(db.SqlText, TZitateDB::kCountSql) << c.name;
      if (expected) {
        // Once open, the check does not connect again.
        viewer::TSQLite3Connection* connection = db.SQLite3Connection1;
        EXPECT_TRUE(locator.OpenDatabase());
        // CreateConnection makes new objects at every call, so an unchanged pointer shows that it
        // was not called again.
        EXPECT_EQ(db.SQLite3Connection1, connection);
      }
    }
    // Compared after the inner block has released the connection. The check must leave the bytes
    // as they were and no journal or other file beside them.
    EXPECT_EQ(testsupport::ReadFileBytes(path), before) << c.name;
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"quotes.s3db"}) << c.name;
    EXPECT_TRUE(recorder.notices.empty()) << c.name;
  }
}

TEST(DatabaseCheck, FoundThroughACandidateFolder) {
  testsupport::TempDir dir;
  const std::string path = dir / "dbZitate.s3db";
  MakeFixture(Fixture::kViewNoRows, path);
  const std::string before = testsupport::ReadFileBytes(path);
  modeltest::ScopedEnv env("Pernoval", dir.path());
  // Without parameters the locator has to look through its candidate folders, here the one named
  // by the environment variable.
  modeltest::SetParameters("");
  NoticeRecorder recorder;
  TZitateDB db;
  {
    TPernovalDB locator(modeltest::SystemOptions(db));
    EXPECT_TRUE(locator.CheckDatabase("dbZitate.s3db"));
    EXPECT_EQ(locator.DatabaseFolder, dir.path());
    EXPECT_EQ(locator.OpenDatabase(), LibraryExpected());
    EXPECT_EQ(db.SQLite3Connection1->DatabaseName, path);
  }
  EXPECT_TRUE(recorder.notices.empty());
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

TEST(DatabaseCheck, MissingFileIsNeitherFoundNorCreated) {
  testsupport::TempDir dir;
  NoticeRecorder recorder;
  modeltest::FakeLocatorServices fake;
  fake.param2 = dir / "missing";
  TZitateDB db;
  TPernovalDB locator(modeltest::FakeOptions(fake, db));
  EXPECT_FALSE(locator.CheckDatabase("dbZitate.s3db"));
  EXPECT_FALSE(locator.DatabaseFound);
  // Even a connection made on the missing name reads nothing and creates nothing.
  ASSERT_TRUE(db.CreateConnection(dir / "missing.s3db"));
  EXPECT_FALSE(db.CountRows());
  EXPECT_FALSE(db.CreateTables());
  EXPECT_FALSE(testsupport::FileExists(dir / "missing.s3db"));
  EXPECT_TRUE(recorder.notices.empty());
}

// The notices that Quiet suppresses, with Quiet switched off.
TEST(DatabaseCheck, NoticesWhenNotQuiet) {
  struct Case {
    const char* name;
    bool file_there;
    bool create_allowed;
    bool result;
    std::string notice;
  };
  // The result is true when the file is found or may be created. The first case therefore passes
  // although creation is not allowed.
  const Case cases[] = {
      {"found", true, false, true, "Datenbank: D:\\q\\dbZitate.s3db gefunden"},
      {"missing", false, false, false, "Datenbank: dbZitate.s3db darf nicht angelegt werden"},
      {"may be created", false, true, true, "Datenbank: dbZitate.s3db wird neu angelegt"},
  };
  for (const Case& c : cases) {
    modeltest::FakeLocatorServices fake;
    if (c.file_there) {
      fake.environment["Pernoval"] = "D:\\q";
      fake.AddFile("D:\\q", "dbZitate.s3db");
    }
    TZitateDB db;
    TPernovalDB locator(modeltest::FakeOptions(fake, db));
    // Set after the locator is built, so that nothing its constructor does to the flag can
    // override the case.
    db.CreateAllowed = c.create_allowed;
    NoticeRecorder recorder;
    EXPECT_EQ(locator.CheckDatabase(""), c.result) << c.name;  // quiet: nothing shown
    EXPECT_TRUE(recorder.notices.empty()) << c.name;
    locator.Quiet = false;
    // The same check runs a second time on the same locator and must give the same result, now
    // with exactly one notice. The empty name stands for dbZitate.s3db, as the expected texts
    // show.
    EXPECT_EQ(locator.CheckDatabase(""), c.result) << c.name;
    EXPECT_EQ(recorder.notices, std::vector<std::string>{c.notice}) << c.name;
  }
}

TEST(ZitateDB, CreateTablesOnlyWhenAllowed) {
  testsupport::TempDir dir;
  const std::string path = dir / "new.s3db";
  NoticeRecorder recorder;
  TZitateDB db;
  EXPECT_TRUE(db.CreateAllowed);
  db.CreateAllowed = false;
  ASSERT_TRUE(db.CreateConnection(path));
  EXPECT_FALSE(db.CreateTables());
  // The refusal comes before any statement is set, so neither an SQL text nor a file is left
  // behind.
  EXPECT_EQ(db.SqlText, "");
  EXPECT_FALSE(testsupport::FileExists(path));
  EXPECT_TRUE(recorder.notices.empty());
}

TEST(ZitateDB, CreatesTheSchemaWhenAllowed) {
  testsupport::TempDir dir;
  const std::string path = dir / "new.s3db";
  NoticeRecorder recorder;
  {
    modeltest::FakeLocatorServices fake;
    TZitateDB db;
    TPernovalDB locator(modeltest::FakeOptions(fake, db));
    // The file name is set directly, without CheckDatabase, so OpenDatabase meets a name with no
    // file behind it and has to create the tables before its count can succeed.
    locator.DatabaseFileName = path;
    db.CreateAllowed = true;
    locator.Quiet = false;
    EXPECT_EQ(locator.OpenDatabase(), LibraryExpected());
    if (!LibraryExpected()) {
      EXPECT_TRUE(recorder.notices.empty());
      // Without the library no file with a schema exists, so the rest of the test has nothing to
      // read.
      return;
    }
    EXPECT_EQ(recorder.notices,
              std::vector<std::string>{"Die Tabellen in der Datenbank wurden neu angelegt"});
    EXPECT_EQ(db.SqlText, TZitateDB::kCountSql);  // the view was counted after creating it
    EXPECT_TRUE(db.CountRows());
  }
  // The connection keeps its read transaction until it is released; then others write.
  Execute(path, "INSERT INTO tbZitate (KATEGORIE, NUMMER, SPRUCH) VALUES (3, 4, '" +
                    std::string(50, 'z') + "')");
  // A second, independent set of objects reads the file back. Each is declared after the one it
  // refers to, so they are destroyed in the reverse order.
  viewer::TSQLite3Connection connection;
  connection.DatabaseName = path;
  viewer::TSQLTransaction transaction;
  transaction.SetDatabase(&connection);
  viewer::TSQLQuery query;
  query.SetTransaction(&transaction);
  // The filter drops SQLite's own entries, such as the sqlite_sequence table that AUTOINCREMENT
  // brings. Sorting by name makes the joined text predictable.
  query.SQL =
      "SELECT group_concat(type || ':' || name, ',') FROM (SELECT type, name FROM "
      "sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY name)";
  query.Open();
  EXPECT_EQ(query.FieldAsText(0), "index:ixKategorie,index:ixNummer,table:tbZitate,view:vwZitate");
  // The inserted text has 50 characters and the view shortens it to 40. LETZTERZUGRIFF was not
  // part of the insert and still is not null, which gives 40,3,4,1.
  query.SQL =
      "SELECT length(KURZSPRUCH) || ',' || KATEGORIE || ',' || NUMMER || ',' || "
      "(LETZTERZUGRIFF IS NOT NULL) FROM vwZitate";
  query.Open();
  EXPECT_EQ(query.FieldAsText(0), "40,3,4,1");
}

// With the library, a statement's error shows the statement's error text, the class
// name and the message; without it, creating fails without a notice and without a crash.
TEST(ZitateDB, StatementErrorsShowClassAndMessage) {
  testsupport::TempDir dir;
  const std::string path = dir / "text.s3db";
  // Six hundred letters have no SQLite header, so the error appears with the first statement and
  // not when the connection is made.
  testsupport::WriteFileBytes(path, std::string(600, 'x'));
  NoticeRecorder recorder;
  {
    TZitateDB db;
    ASSERT_TRUE(db.CreateConnection(path));
    EXPECT_FALSE(db.CountRows());
    EXPECT_TRUE(recorder.notices.empty());  // the count fails without a notice
    EXPECT_FALSE(db.CreateTables());
    if (LibraryExpected()) {
      ASSERT_EQ(recorder.notices.size(), 1u);
      // The class name and the message follow each other without a separator, after the line with
      // the statement's error text.
      EXPECT_EQ(recorder.notices[0],
                " Datenbank Fehler: Create Table tbZitate \r\nESQLDatabaseErrorfile is not a "
                "database");
    } else {
      EXPECT_TRUE(recorder.notices.empty());
    }
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), std::string(600, 'x'));
}

TEST(ZitateDB, EveryConnectionGetsNewObjects) {
  TZitateDB db;
  ASSERT_TRUE(db.CreateConnection("a.s3db"));
  viewer::TSQLite3Connection* first = db.SQLite3Connection1;
  viewer::TSQLQuery* first_query = db.SQLQuery1;
  ASSERT_TRUE(db.CreateConnection("b.s3db"));
  // Comparing addresses proves something only because the earlier objects stay alive; a freed
  // address could be used again. The next checks read the first connection through its old
  // pointer.
  EXPECT_NE(db.SQLite3Connection1, first);
  EXPECT_NE(db.SQLQuery1, first_query);
  EXPECT_EQ(first->DatabaseName, "a.s3db");  // the earlier set is kept
  EXPECT_EQ(db.SQLite3Connection1->DatabaseName, "b.s3db");
  // The chain runs from the queries over the one transaction to the new connection, so a statement
  // cannot reach the earlier file.
  EXPECT_EQ(db.SQLQuery2->Transaction(), db.SQLTransaction1);
  EXPECT_EQ(db.SQLQuery3->Transaction(), db.SQLTransaction1);
  EXPECT_EQ(db.SQLTransaction1->Database(), db.SQLite3Connection1);
  EXPECT_FALSE(db.SQLite3Connection1->Connected());  // creating opens nothing
}

TEST(ZitateDB, CountWithoutConnectionFails) {
  TZitateDB db;
  // Before CreateConnection there is nothing to run the count on, and the answer is false.
  EXPECT_FALSE(db.CountRows());
}

}  // namespace
