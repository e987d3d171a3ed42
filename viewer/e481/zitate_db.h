// ZitateDB: the SQLite helper of the viewer. It sets up the connection to the database
// file, counts the view vwZitate and holds the statements that would create the tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "viewer/e481/sql_components.h"

namespace viewer {

// Where the model's system notices go (the message box captioned "System-Meldung").
// The program start wires it to the message helpers; nothing is shown while it is empty.
using SystemMessageSink = std::function<void(const std::string& text)>;
extern SystemMessageSink SystemMessageHook;
void ReportSystemMessage(const std::string& text);

class TZitateDB {
 public:
  TZitateDB();
  ~TZitateDB();
  TZitateDB(const TZitateDB&) = delete;
  TZitateDB& operator=(const TZitateDB&) = delete;

  // The objects of the last CreateConnection; empty before the first.
  TSQLite3Connection* SQLite3Connection1 = nullptr;
  TSQLQuery* SQLQuery1 = nullptr;
  TSQLQuery* SQLQuery2 = nullptr;
  TSQLQuery* SQLQuery3 = nullptr;
  TSQLTransaction* SQLTransaction1 = nullptr;
  std::string SqlText;
  bool CreateAllowed = true;

  // Creates a new connection to `path` with its transaction and three queries; false
  // (after a system notice) when a step raises a database error. Opens nothing. The
  // connection may create the file only while CreateAllowed is on.
  bool CreateConnection(const std::string& path);
  // Counts vwZitate: true when the count ran and gave a value.
  bool CountRows();
  // Creates table, indexes and view, when CreateAllowed is on.
  bool CreateTables();

  static constexpr const char* kCountSql = " SELECT COUNT (*) FROM vwZitate ";

 private:
  // Every set of objects made by CreateConnection; earlier sets are kept, not reused,
  // and released with this object.
  std::vector<std::unique_ptr<TSQLite3Connection>> connections_;
  std::vector<std::unique_ptr<TSQLTransaction>> transactions_;
  std::vector<std::unique_ptr<TSQLQuery>> queries_;
};

// The one SQLite helper of the program, created by the module start-up.
extern TZitateDB* QuoteDatabase;

}  // namespace viewer
