// A small SQL layer over the SQLite 3 library: a connection, a transaction and queries,
// as the database check uses them. The library is loaded by file name when the first
// connection opens: sqlite3.dll on Windows (from the program's folder and the system
// folders, never from the current folder), libsqlite3.so.0 elsewhere.
//
// Errors that SQLite reports arrive as ESQLDatabaseError (derived from EDatabaseError);
// a library that cannot be loaded arrives as ESQLiteLibraryError, which is no
// EDatabaseError.
#pragma once

#include <stdexcept>
#include <string>

namespace viewer {

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
  virtual std::string ClassName() const { return "EDatabaseError"; }
};

class ESQLDatabaseError : public EDatabaseError {
 public:
  ESQLDatabaseError(const std::string& message, int error_code)
      : EDatabaseError(message), ErrorCode(error_code) {}
  std::string ClassName() const override { return "ESQLDatabaseError"; }
  int ErrorCode;
};

class ESQLiteLibraryError : public std::runtime_error {
 public:
  explicit ESQLiteLibraryError(const std::string& message) : std::runtime_error(message) {}
  std::string ClassName() const { return "ESQLiteLibraryError"; }
};

// The file name by which the library is loaded on this system.
const char* SqliteLibraryName();

// Loads the library once; true when it and every function used are there. Later calls
// answer at once. Never throws.
bool SqliteLibraryAvailable();

class TSQLite3Connection {
 public:
  TSQLite3Connection() = default;
  ~TSQLite3Connection();
  TSQLite3Connection(const TSQLite3Connection&) = delete;
  TSQLite3Connection& operator=(const TSQLite3Connection&) = delete;

  // The path of the database file.
  std::string DatabaseName;
  // Open the file for reading only. A connection that is not read-only may create a
  // missing file; a read-only one never writes and never creates.
  bool ReadOnly = true;

  bool Connected() const { return db_ != nullptr; }
  // Loads the library when needed and opens the file; does nothing when connected.
  void Open();
  // Runs one statement to its end (the connection must be open).
  void ExecuteDirect(const std::string& sql);

  void* Handle() const { return db_; }
  // The text of the last error of this connection.
  std::string ErrorMessage() const;

 private:
  void* db_ = nullptr;
};

class TSQLTransaction {
 public:
  TSQLTransaction() = default;
  ~TSQLTransaction() = default;
  TSQLTransaction(const TSQLTransaction&) = delete;
  TSQLTransaction& operator=(const TSQLTransaction&) = delete;

  void SetDatabase(TSQLite3Connection* database);
  TSQLite3Connection* Database() const { return database_; }
  bool Active() const { return active_; }
  // Connects when needed and begins the transaction; does nothing when active.
  void StartTransaction();
  // Makes the work permanent and ends the transaction; does nothing when inactive.
  void Commit();

 private:
  TSQLite3Connection* database_ = nullptr;
  bool active_ = false;
};

class TSQLQuery {
 public:
  TSQLQuery() = default;
  ~TSQLQuery();
  TSQLQuery(const TSQLQuery&) = delete;
  TSQLQuery& operator=(const TSQLQuery&) = delete;

  // Binds the query to a transaction and through it to the transaction's connection.
  void SetTransaction(TSQLTransaction* transaction);
  TSQLTransaction* Transaction() const { return transaction_; }

  std::string SQL;

  // Runs SQL as a statement that returns rows and stands on the first row.
  void Open();
  void Close();
  bool Active() const { return statement_ != nullptr; }
  // True while the query stands on a row.
  bool HasRow() const { return has_row_; }
  // A field of the current row read as text; empty without a row or for NULL.
  std::string FieldAsText(int index) const;
  // Runs SQL as a statement that returns no rows.
  void ExecSQL();

 private:
  TSQLite3Connection& Prepare();
  TSQLTransaction* transaction_ = nullptr;
  void* statement_ = nullptr;
  bool has_row_ = false;
};

}  // namespace viewer
