/*
 * Builds sets of SQLite objects and runs the count and create statements on them. CreateConnection
 * makes a connection, a transaction bound to it and three queries bound to that transaction, and
 * publishes the newest set through raw pointers. CountRows and CreateTables work through
 * SQLQuery1, so CreateConnection has to come first; before it they return false. Database errors
 * end as a false result, and outside the count they are also reported through SystemMessageHook.
 */
#include "viewer/e481/zitate_db.h"

#include <utility>

namespace viewer {

SystemMessageSink SystemMessageHook;
TZitateDB* QuoteDatabase = nullptr;

void ReportSystemMessage(const std::string& text) {
  // Calling an empty std::function throws std::bad_function_call, so the text is dropped while no
  // sink is set.
  if (SystemMessageHook) SystemMessageHook(text);
}

namespace {

struct CreateStatement {
  const char* sql;
  const char* error_text;
};

// Run from top to bottom: the indexes and the view name tbZitate, so the table has to come first.
// IF NOT EXISTS lets a repeated run pass over objects that are already there.
constexpr CreateStatement kCreateStatements[] = {
    {" CREATE TABLE IF NOT EXISTS tbZitate (  ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,  "
     "KATEGORIE INTEGER NOT NULL,  NUMMER INTEGER NOT NULL,  SPRUCH TEXT NOT NULL,  "
     "LETZTERZUGRIFF DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP ) ",
     " Datenbank Fehler: Create Table tbZitate "},
    {" CREATE INDEX IF NOT EXISTS ixNummer ON tbZitate (NUMMER) ",
     " Datenbank Fehler: Create Index ixNummer "},
    {" CREATE INDEX IF NOT EXISTS ixKategorie ON tbZitate (KATEGORIE) ",
     " Datenbank Fehler: Create Index ixKategorie "},
    {" CREATE VIEW IF NOT EXISTS vwZitate AS SELECT  ID, KATEGORIE, NUMMER,  SUBSTR( SPRUCH, 1, "
     "40 ) AS KURZSPRUCH,  LETZTERZUGRIFF FROM tbZitate ",
     " Datenbank Fehler: Create View vwZitate "},
};

void ReportDatabaseError(const char* error_text, const EDatabaseError& e) {
  // ClassName is virtual, so an ESQLDatabaseError caught by its base reference still shows its own
  // name.
  ReportSystemMessage(std::string(error_text) + "\r\n" + e.ClassName() + e.what());
}

}  // namespace

TZitateDB::TZitateDB() = default;

TZitateDB::~TZitateDB() {
  // Queries before their transactions before their connections.
  queries_.clear();
  transactions_.clear();
  connections_.clear();
}

bool TZitateDB::CreateConnection(const std::string& path) {
  bool ok = true;
  try {
    auto connection = std::make_unique<TSQLite3Connection>();
    connection->DatabaseName = path;
    // Without the permission to create, the file is only read: a check never changes it.
    connection->ReadOnly = !CreateAllowed;
    // The raw pointer stays valid after the move: the vector takes over the unique_ptr, and the
    // object keeps its address even when the vector grows.
    SQLite3Connection1 = connection.get();
    connections_.push_back(std::move(connection));
  } catch (const EDatabaseError& e) {
    ReportDatabaseError(" Datenbank Fehler: SQLite3Connection1.Create ", e);
    ok = false;
  }
  if (ok) {
    try {
      auto transaction = std::make_unique<TSQLTransaction>();
      transaction->SetDatabase(SQLite3Connection1);
      SQLTransaction1 = transaction.get();
      transactions_.push_back(std::move(transaction));
    } catch (const EDatabaseError& e) {
      ReportDatabaseError(" Datenbank Fehler: SQLTransaction1.Create ", e);
      ok = false;
    }
  }
  struct QueryStep {
    TSQLQuery** field;
    const char* error_text;
  };
  const QueryStep query_steps[] = {
      {&SQLQuery1, " Datenbank Fehler: SQLQuery1.Create "},
      {&SQLQuery2, " Datenbank Fehler: SQLQuery2.Create "},
      {&SQLQuery3, " Datenbank Fehler: SQLQuery3.Create "},
  };
  for (const QueryStep& step : query_steps) {
    if (!ok) break;
    try {
      auto query = std::make_unique<TSQLQuery>();
      query->SetTransaction(SQLTransaction1);
      *step.field = query.get();
      queries_.push_back(std::move(query));
    } catch (const EDatabaseError& e) {
      ReportDatabaseError(step.error_text, e);
      ok = false;
    }
  }
  return ok;
}

bool TZitateDB::CountRows() {
  bool result = false;
  try {
    if (SQLQuery1 == nullptr) return false;
    SQLQuery1->Close();
    SqlText = kCountSql;
    SQLQuery1->SQL = SqlText;
    SQLQuery1->Open();
    // COUNT (*) gives one row even for an empty view: with no quotes the field reads "0", which is
    // not an empty text, so the result is still true.
    result = !SQLQuery1->FieldAsText(0).empty();
  } catch (...) {
    // A count that cannot run (no library, no database, no view) is simply no count.
    result = false;
  }
  return result;
}

bool TZitateDB::CreateTables() {
  if (!CreateAllowed) return false;
  if (SQLQuery1 == nullptr || SQLTransaction1 == nullptr) return false;
  bool ok = true;
  for (const CreateStatement& statement : kCreateStatements) {
    if (!ok) break;
    try {
      SqlText = statement.sql;
      SQLQuery1->SQL = SqlText;
      SQLQuery1->ExecSQL();
      // Commits after each statement, so a later failure leaves the earlier objects in place: if
      // ixKategorie fails, tbZitate and ixNummer stay and the view is not tried.
      SQLTransaction1->Commit();
    } catch (const EDatabaseError& e) {
      ReportDatabaseError(statement.error_text, e);
      ok = false;
    } catch (const ESQLiteLibraryError&) {
      // Without the library nothing can be created; the check fails.
      ok = false;
    }
  }
  return ok;
}

}  // namespace viewer
