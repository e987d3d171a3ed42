// Database files for the tests of the database check, written through the real SQLite
// library: the viewer's own schema (its creation statements), a file that holds only the
// table tbZitate, an empty file and a file that is no database.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "viewer/e481/sql_components.h"
#include "viewer/e481/zitate_db.h"

namespace sqlitetest {

enum class Content { kNone, kQuoteDatabase, kTableOnly, kEmptyFile, kText };

inline const char* ContentName(Content content) {
  switch (content) {
    case Content::kNone:
      return "no file";
    case Content::kQuoteDatabase:
      return "quote database";
    case Content::kTableOnly:
      return "only tbZitate";
    case Content::kEmptyFile:
      return "empty file";
    case Content::kText:
      return "no database";
  }
  return "?";
}

inline void MakeDatabaseFile(const std::string& path, Content content) {
  switch (content) {
    case Content::kNone:
      break;
    case Content::kQuoteDatabase:
    case Content::kTableOnly: {
      // The statements the program holds, run by its own helper while it may create.
      viewer::TZitateDB db;
      ASSERT_TRUE(db.CreateConnection(path));
      ASSERT_TRUE(db.CreateTables()) << path;
      if (content == Content::kTableOnly) {
        for (const char* sql :
             {"DROP VIEW vwZitate", "DROP INDEX ixNummer", "DROP INDEX ixKategorie"})
          db.SQLite3Connection1->ExecuteDirect(sql);
      }
      break;
    }
    case Content::kEmptyFile:
      testsupport::WriteFileBytes(path, "");
      break;
    case Content::kText:
      testsupport::WriteFileBytes(path, "Das ist keine Datenbank.\r\n~001~\r\n");
      break;
  }
}

// The names in a folder, sorted: a journal or any other file the library left shows here.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sqlitetest
