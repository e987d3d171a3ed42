// The data-folder locator on a fake platform: candidate order, direct hits, parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/e481/model/fake_locator_services.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"
#include "viewer/e481/zitate_server_db.h"

namespace {

using modeltest::FakeLocatorServices;
using modeltest::FakeOptions;
using viewer::TPernovalDB;
using viewer::TZitateDB;

// Whether a key path belongs to the machine or the user part of the registry depends on the setter
// a test calls; kMachine1Plain and kUser1 have the same text. Below WOW6432Node, 64-bit Windows
// keeps the machine settings of 32-bit programs.
constexpr const char* kMachine1 = "SOFTWARE\\WOW6432Node\\Kestrum\\Pernoval";
constexpr const char* kMachine4 = "SOFTWARE\\WOW6432Node\\Kestrum\\Pernoval4";
constexpr const char* kMachine1Plain = "SOFTWARE\\Kestrum\\Pernoval";
constexpr const char* kUser1 = "SOFTWARE\\Kestrum\\Pernoval";
constexpr const char* kUser4 = "SOFTWARE\\Kestrum\\Pernoval4";

// JoinPath puts a backslash between two non-empty parts unless the folder already ends in one. An
// empty name returns "D:\\q" without a trailing backslash, an empty folder the bare name. A
// forward slash does not count as an end, so "/data/" and "x" give "/data/\\x".
TEST(JoinPath, BackslashRule) {
  FakeLocatorServices fake;
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"c:", "Pernoval", "c:\\Pernoval"},
      {"C:\\users\\anna\\", "Pernoval", "C:\\users\\anna\\Pernoval"},
      {"", "zitate.001", "zitate.001"},
      {"D:\\q", "", "D:\\q"},
      {"", "", ""},
      {"/data/", "x", "/data/\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(locator.JoinPath(c.folder, c.name), c.joined) << c.folder;
}

// The comparison of the ending is exact in case, so "quotes.S3DB" gets a second extension. It must
// cope with names shorter than the extension, such as "db" or the empty text, and a ".s3db" inside
// the name does not count.
TEST(EnsureS3dbExtension, Rules) {
  struct Case {
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {"quotes", "quotes.s3db"},
      {"quotes.s3db", "quotes.s3db"},
      {"quotes.S3DB", "quotes.S3DB.s3db"},
      {".s3db", ".s3db"},
      {"db", "db.s3db"},
      {"", ".s3db"},
      {"x.s3db.bak", "x.s3db.bak.s3db"},
  };
  for (const Case& c : cases) EXPECT_EQ(TPernovalDB::EnsureS3dbExtension(c.name), c.result);
}

// The constructor runs the search itself, so the results can be checked without a call of
// LocateFiles. A failed search leaves the folders empty but still fills in both file names, the
// database name from its default.
TEST(Locator, NothingFound) {
  FakeLocatorServices fake;
  fake.param1 = "zitate.001";
  TZitateDB db;
  // Checked before the locator exists, since the later EXPECT_FALSE would prove nothing if the
  // flag had started as false.
  ASSERT_TRUE(db.CreateAllowed);
  TPernovalDB locator(FakeOptions(fake, db));
  EXPECT_FALSE(db.CreateAllowed);  // every construction switches creation off
  EXPECT_EQ(locator.QuoteFolder, "");
  EXPECT_EQ(locator.QuoteMarkerName, "zitate.001");
  EXPECT_EQ(locator.DatabaseFolder, "");
  EXPECT_EQ(locator.DatabaseFileName, "dbZitate.s3db");
  EXPECT_FALSE(locator.DatabaseFound);
  EXPECT_TRUE(locator.Quiet);
  EXPECT_FALSE(locator.DatabaseOpen);
}

// With nothing found, every candidate is tried once, in the order of the four methods.
TEST(Locator, EveryCandidateInOrder) {
  FakeLocatorServices fake;
  fake.param1 = "zitate.001";
  fake.profile = "P\\";
  // The values differ from source to source, so the recorded names tell which one was asked. None
  // of the folders exists, which keeps the search running to the last candidate.
  fake.SetMachineKey(kMachine1, "R1");
  fake.SetUserKey(kUser1, "U1");
  fake.SetMachineKey(kMachine4, "R4");
  fake.SetUserKey(kUser4, "U4");
  fake.environment["pernoval"] = "E1";
  fake.environment["PERNOVAL2"] = "E2";
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  // R1 is checked three times before U1 follows, so equal candidates are not filtered out. Six
  // values give 18 entries.
  std::vector<std::string> expected = {"R1", "R1", "R1", "U1", "U1", "U1", "R4", "R4", "R4",
                                       "U4", "U4", "U4", "E1", "E1", "E1", "E2", "E2", "E2"};
  for (const char* sub : {"", "Pernoval", "PERNOVAL", "pernoval", "documents", "Dokumente",
                          "documents\\Pernoval", "Dokumente\\Pernoval", "documents\\PERNOVAL",
                          "Dokumente\\PERNOVAL", "documents\\pernoval", "Dokumente\\pernoval"})
    expected.push_back(std::string("P\\") + sub);
  // Both spellings of the drive are tried for one subfolder before the next is taken: nine times
  // two, or 18 entries.
  for (const char* sub :
       {"Pernoval", "Ovlan\\Pernoval", "ovlan\\Pernoval", "PERNOVAL", "Ovlan\\PERNOVAL1",
        "ovlan\\PERNOVAL1", "pernoval", "Ovlan\\pernoval", "ovlan\\pernoval"}) {
    expected.push_back(std::string("c:\\") + sub);
    expected.push_back(std::string("C:\\") + sub);
  }
  // 18 + 12 + 18 gives 48 candidates, and both searches walk the full list, so 96 checks are due.
  // This has to be an ASSERT: with fewer records the iterators below would run past the end of the
  // vector.
  ASSERT_EQ(fake.folder_checks.size(), 2 * expected.size());  // quote file, then database
  EXPECT_EQ(std::vector<std::string>(fake.folder_checks.begin(),
                                     fake.folder_checks.begin() + expected.size()),
            expected);
  EXPECT_EQ(std::vector<std::string>(fake.folder_checks.begin() + expected.size(),
                                     fake.folder_checks.end()),
            expected);
}

// An arrangement of folders and files with the QuoteFolder it must lead to. The setup is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct OrderCase {
  const char* name;
  void (*setup)(FakeLocatorServices&);
  const char* winner;
};

// Where two places hold the file, the expected winner is usually entered second, so a search that
// followed the order of entry would fail.
const OrderCase kOrderCases[] = {
    {"registry before environment",
     [](FakeLocatorServices& f) {
       f.environment["Pernoval"] = "E";
       f.AddFile("E", "zitate.001");
       f.SetMachineKey(kMachine4, "R4");
       f.AddFile("R4", "zitate.001");
     },
     "R4"},
    {"earlier registry row wins",
     [](FakeLocatorServices& f) {
       f.SetMachineKey(kMachine4, "R4");
       f.AddFile("R4", "zitate.001");
       f.SetUserKey(kUser1, "U1");
       f.AddFile("U1", "zitate.001");
     },
     "U1"},
    {"machine row before user row of the same key",
     [](FakeLocatorServices& f) {
       f.SetUserKey(kUser1, "U1");
       f.AddFile("U1", "zitate.001");
       f.SetMachineKey(kMachine1, "R1");
       f.AddFile("R1", "zitate.001");
     },
     "R1"},
    {"registry value without the file is passed over",
     [](FakeLocatorServices& f) {
       f.SetMachineKey(kMachine1, "R1");
       // The folder exists but lacks the file, so R1 passes the folder check and fails at the file
       // check. The search must go on to E instead of stopping at the first existing folder.
       f.folders.insert("R1");
       f.environment["Pernoval"] = "E";
       f.AddFile("E", "zitate.001");
     },
     "E"},
    {"environment before profile",
     [](FakeLocatorServices& f) {
       f.profile = "P\\";
       f.AddFile("P\\Pernoval", "zitate.001");
       f.environment["PERNOVAL2"] = "E2";
       f.AddFile("E2", "zitate.001");
     },
     "E2"},
    {"first environment name before the second",
     [](FakeLocatorServices& f) {
       f.environment["pernoval2"] = "E2";
       f.AddFile("E2", "zitate.001");
       f.environment["pernoval"] = "E1";
       f.AddFile("E1", "zitate.001");
     },
     "E1"},
    {"profile folder itself first",
     [](FakeLocatorServices& f) {
       f.profile = "P\\";
       // The folder is entered as "P" while the candidate is "P\\". JoinPath adds no second
       // backslash, so the file sought is "P\\zitate.001", and QuoteFolder keeps the backslash of
       // the profile path.
       f.folders.insert("P");
       f.files.insert("P\\zitate.001");
       f.AddFile("P\\Pernoval", "zitate.001");
     },
     "P\\"},
    {"Dokumente before documents\\Pernoval",
     [](FakeLocatorServices& f) {
       f.profile = "P\\";
       f.AddFile("P\\documents\\Pernoval", "zitate.001");
       f.AddFile("P\\Dokumente", "zitate.001");
     },
     "P\\Dokumente"},
    {"documents\\pernoval before Dokumente\\pernoval",
     [](FakeLocatorServices& f) {
       f.profile = "P\\";
       f.AddFile("P\\Dokumente\\pernoval", "zitate.001");
       f.AddFile("P\\documents\\pernoval", "zitate.001");
     },
     "P\\documents\\pernoval"},
    {"profile before drive C",
     [](FakeLocatorServices& f) {
       f.profile = "P\\";
       f.AddFile("c:\\Pernoval", "zitate.001");
       f.AddFile("P\\Dokumente\\pernoval", "zitate.001");
     },
     "P\\Dokumente\\pernoval"},
    {"c: before C:",
     [](FakeLocatorServices& f) {
       // The fake keeps "C:\\Pernoval" and "c:\\Pernoval" apart as two folders, which makes the
       // order of the two spellings visible. On Windows both name the same folder.
       f.AddFile("C:\\Pernoval", "zitate.001");
       f.AddFile("c:\\Pernoval", "zitate.001");
     },
     "c:\\Pernoval"},
    {"C: of an earlier subfolder before c: of a later one",
     [](FakeLocatorServices& f) {
       f.AddFile("c:\\Ovlan\\Pernoval", "zitate.001");
       f.AddFile("C:\\Pernoval", "zitate.001");
     },
     "C:\\Pernoval"},
    {"last drive candidate",
     [](FakeLocatorServices& f) { f.AddFile("C:\\ovlan\\pernoval", "zitate.001"); },
     "C:\\ovlan\\pernoval"},
    {"failed profile lookup: bare subfolders against the current folder",
     [](FakeLocatorServices& f) { f.AddFile("documents\\Pernoval", "zitate.001"); },
     "documents\\Pernoval"},
};

TEST(Locator, EarlierCandidateWins) {
  for (const OrderCase& c : kOrderCases) {
    FakeLocatorServices fake;
    fake.param1 = "zitate.001";
    // The setup has to run before the locator is built, because the search happens in the
    // constructor.
    c.setup(fake);
    TZitateDB db;
    TPernovalDB locator(FakeOptions(fake, db));
    EXPECT_EQ(locator.QuoteFolder, c.winner) << c.name;
    EXPECT_EQ(locator.QuoteMarkerName, "zitate.001") << c.name;
  }
}

TEST(Locator, MachineKeysOfTheTwoBuilds) {
  // The flag goes to FakeOptions and selects the machine key to read. Each build sees one of the
  // two paths and does not fall back to the other.
  struct Case {
    bool below_wow6432;
    const char* key;
    bool found;
  };
  const Case cases[] = {
      {true, kMachine1, true},
      {true, kMachine1Plain, false},
      {false, kMachine1Plain, true},
      {false, kMachine1, false},
  };
  for (const Case& c : cases) {
    FakeLocatorServices fake;
    fake.param1 = "zitate.001";
    fake.SetMachineKey(c.key, "R");
    fake.AddFile("R", "zitate.001");
    TZitateDB db;
    TPernovalDB locator(FakeOptions(fake, db, c.below_wow6432));
    EXPECT_EQ(locator.QuoteFolder, c.found ? "R" : "") << c.key << " " << c.below_wow6432;
  }
  // The per-user keys are the same in both builds.
  for (bool below : {true, false}) {
    FakeLocatorServices fake;
    fake.param1 = "zitate.001";
    fake.SetUserKey(kUser4, "U4");
    fake.AddFile("U4", "zitate.001");
    TZitateDB db;
    TPernovalDB locator(FakeOptions(fake, db, below));
    EXPECT_EQ(locator.QuoteFolder, "U4");
  }
}

TEST(Locator, DirectHitLeavesQuoteFolderEmpty) {
  // A file that exists under the name as given ends the quote search with an empty QuoteFolder,
  // although E offers the same name. An empty QuoteFolder can thus mean a direct hit as well as
  // nothing found.
  for (const char* name : {"zitate.001", "sub\\zitate.001", "D:\\q\\zitate.001"}) {
    FakeLocatorServices fake;
    fake.param1 = name;
    fake.files.insert(name);
    fake.environment["Pernoval"] = "E";
    fake.AddFile("E", name);
    TZitateDB db;
    TPernovalDB locator(FakeOptions(fake, db));
    EXPECT_EQ(locator.QuoteFolder, "") << name;
    EXPECT_EQ(locator.QuoteMarkerName, name);
    EXPECT_TRUE(fake.folder_checks.size() > 0);  // the database was still sought
  }
}

TEST(Locator, FolderOfTheSoughtNameIsNoFile) {
  FakeLocatorServices fake;
  fake.param1 = "zitate.001";
  fake.environment["Pernoval"] = "E";
  fake.folders.insert("E");
  // The sought path exists below E, but as a folder. A check for mere existence would choose E;
  // the search has to go on to the drive candidates.
  fake.folders.insert("E\\zitate.001");
  fake.AddFile("c:\\Pernoval", "zitate.001");
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  EXPECT_EQ(locator.QuoteFolder, "c:\\Pernoval");
}

// JoinPath("E", "") is "E" itself, a folder, so an empty name matches no file there. The two
// searches are independent: the one for the database still finds its default name in E.
TEST(Locator, EmptySoughtNameFindsNothing) {
  FakeLocatorServices fake;  // no parameter 1
  fake.environment["Pernoval"] = "E";
  fake.AddFile("E", "zitate.001");
  fake.AddFile("E", "dbZitate.s3db");
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  EXPECT_EQ(locator.QuoteMarkerName, "");
  EXPECT_EQ(locator.QuoteFolder, "");
  // The database search on the same candidates finds its file.
  EXPECT_TRUE(locator.DatabaseFound);
  EXPECT_EQ(locator.DatabaseFolder, "E");
}

TEST(Locator, ParameterTwoNamesTheDatabase) {
  struct Case {
    const char* param2;
    const char* file_name;
  };
  const Case cases[] = {
      {"quotes", "quotes.s3db"},
      {"quotes.s3db", "quotes.s3db"},
      {"quotes.S3DB", "quotes.S3DB.s3db"},
      {".s3db", ".s3db"},
  };
  for (const Case& c : cases) {
    FakeLocatorServices fake;
    fake.param2 = c.param2;
    fake.environment["Pernoval2"] = "E";
    fake.AddFile("E", c.file_name);
    // This file carries the default name and would be reported if parameter 2 were ignored.
    fake.AddFile("c:\\Pernoval", "dbZitate.s3db");
    TZitateDB db;
    TPernovalDB locator(FakeOptions(fake, db));
    EXPECT_EQ(locator.DatabaseFileName, c.file_name) << c.param2;
    EXPECT_TRUE(locator.DatabaseFound) << c.param2;
    EXPECT_EQ(locator.DatabaseFolder, "E") << c.param2;
  }
}

// A database found under its bare name leaves DatabaseFolder empty, just as a failed search does.
// DatabaseFound tells the two apart.
TEST(Locator, DatabaseDirectHit) {
  FakeLocatorServices fake;
  fake.files.insert("dbZitate.s3db");
  fake.AddFile("c:\\Pernoval", "dbZitate.s3db");
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  EXPECT_TRUE(locator.DatabaseFound);
  EXPECT_EQ(locator.DatabaseFolder, "");
}

TEST(Locator, EnvironmentValueCutAt255) {
  // The value has 3 + 260 = 263 characters; the cut keeps "D:\\" and 252 letters. Both folders get
  // the file, so QuoteFolder shows which path was really checked.
  const std::string long_value = "D:\\" + std::string(260, 'q');
  const std::string cut = long_value.substr(0, 255);
  FakeLocatorServices fake;
  fake.param1 = "zitate.001";
  fake.environment["Pernoval"] = long_value;
  fake.AddFile(cut, "zitate.001");
  fake.AddFile(long_value, "zitate.001");
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  EXPECT_EQ(locator.QuoteFolder, cut);
  // The value is used as it is otherwise: no trimming, no quotation marks removed.
  FakeLocatorServices quoted;
  quoted.param1 = "zitate.001";
  quoted.environment["Pernoval"] = "\"E\"";
  quoted.AddFile("E", "zitate.001");
  TPernovalDB second(FakeOptions(quoted, db));
  EXPECT_EQ(second.QuoteFolder, "");
}

TEST(Locator, RepeatedSearchGivesTheSameFolders) {
  FakeLocatorServices fake;
  fake.param1 = "zitate.001";
  fake.environment["Pernoval"] = "E";
  fake.AddFile("E", "zitate.001");
  fake.AddFile("c:\\Pernoval", "dbZitate.s3db");
  TZitateDB db;
  TPernovalDB locator(FakeOptions(fake, db));
  locator.LocateFiles();
  EXPECT_EQ(locator.QuoteFolder, "E");
  EXPECT_EQ(locator.DatabaseFolder, "c:\\Pernoval");
  EXPECT_TRUE(locator.DatabaseFound);
  // Parameters are read anew at every search.
  fake.param2 = "other";
  locator.LocateFiles();
  EXPECT_EQ(locator.DatabaseFileName, "other.s3db");
  // The hit of the search before must be cleared, or the flag and "c:\\Pernoval" would remain and
  // go with a file name that was not found there.
  EXPECT_FALSE(locator.DatabaseFound);
  EXPECT_EQ(locator.DatabaseFolder, "");
}

// Without parameter 1 the next search seeks the quote file the store chose.
TEST(Locator, SearchAfterTheStoreWroteTheQuoteFile) {
  FakeLocatorServices fake;
  fake.environment["Pernoval"] = "E";
  fake.AddFile("E", "zitate.017");
  TZitateDB db;
  viewer::TPernoval server(FakeOptions(fake, db));
  EXPECT_EQ(server.QuoteFolder, "");
  // Equal bounds leave one file to draw, so the name is known in advance.
  server.FirstFileNumber = 17;
  server.LastFileNumber = 17;
  server.LoadQuote(false);
  EXPECT_EQ(server.QuoteMarkerName, "zitate.017");
  // LoadQuote wrote "zitate.017" into QuoteMarkerName, and LocateFiles now seeks that name and
  // finds E. The next LoadQuote joins the folder and the name.
  server.LocateFiles();
  EXPECT_EQ(server.QuoteFolder, "E");
  EXPECT_EQ(server.QuoteMarkerName, "zitate.017");
  server.LoadQuote(false);
  EXPECT_EQ(server.QuoteMarkerName, "E\\zitate.017");
  // The same through the database check, which searches again when given a name.
  viewer::TPernoval second(FakeOptions(fake, db));
  second.FirstFileNumber = second.LastFileNumber = 17;
  second.LoadQuote(false);
  // The false result concerns the database, which the fake holds nowhere; the search behind it has
  // still updated QuoteFolder.
  EXPECT_FALSE(second.CheckDatabase("dbZitate.s3db"));
  EXPECT_EQ(second.QuoteFolder, "E");
}

}  // namespace
