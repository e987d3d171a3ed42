/*
 * Runs SQL through SQLite functions that are looked up at run time and kept in one shared
 * SqliteApi table, filled on first use. A query reaches the database through its transaction:
 * Prepare opens the connection and begins the transaction, then Open compiles the statement and
 * takes its first step, and FieldAsText reads from the row reached. Failures are thrown as
 * exceptions, with SQLite's own message where a connection handle exists.
 */
#include "viewer/e481/sql_components.h"

#include "platform/codepage.h"
#include "platform/shared_library.h"

#if __has_include(<sqlite3.h>)
#include <sqlite3.h>
#endif

namespace viewer {

namespace {

// The few parts of the SQLite 3 interface that the layer uses. The Windows cross
// sysroot has no sqlite3.h, so they are declared here; where the system has the header
// they are checked against it.
constexpr int kSqliteOk = 0;
// A step reports success with one of these two, not with kSqliteOk: a row is ready, or the
// statement has finished.
constexpr int kSqliteRow = 100;
constexpr int kSqliteDone = 101;
constexpr int kOpenReadOnly = 0x00000001;
constexpr int kOpenReadWrite = 0x00000002;
constexpr int kOpenCreate = 0x00000004;
#if __has_include(<sqlite3.h>)
static_assert(kSqliteOk == SQLITE_OK && kSqliteRow == SQLITE_ROW && kSqliteDone == SQLITE_DONE);
static_assert(kOpenReadOnly == SQLITE_OPEN_READONLY && kOpenReadWrite == SQLITE_OPEN_READWRITE &&
              kOpenCreate == SQLITE_OPEN_CREATE);
#endif

using OpenV2Fn = int (*)(const char*, void**, int, const char*);
using CloseV2Fn = int (*)(void*);
using PrepareV2Fn = int (*)(void*, const char*, int, void**, const char**);
using StepFn = int (*)(void*);
using FinalizeFn = int (*)(void*);
using ColumnTextFn = const unsigned char* (*)(void*, int);
using ColumnCountFn = int (*)(void*);
using ErrmsgFn = const char* (*)(void*);
using ErrcodeFn = int (*)(void*);

// Callers test loaded, not a single pointer: when a function is missing, the ones bound before it
// are already set.
struct SqliteApi {
  bool tried = false;
  bool loaded = false;
  OpenV2Fn open_v2 = nullptr;
  CloseV2Fn close_v2 = nullptr;
  PrepareV2Fn prepare_v2 = nullptr;
  StepFn step = nullptr;
  FinalizeFn finalize = nullptr;
  ColumnTextFn column_text = nullptr;
  ColumnCountFn column_count = nullptr;
  ErrmsgFn errmsg = nullptr;
  ErrcodeFn errcode = nullptr;
};

// The library stays loaded until the process ends, so that connections released late
// can still be closed.
SqliteApi& Api() {
  static SqliteApi api;
  return api;
}

template <typename Fn>
bool Bind(platform::SharedLibrary* library, const char* name, Fn& fn) {
  return platform::FindLibraryFunction(library, name, fn);
}

void LoadApi() {
  SqliteApi& api = Api();
  if (api.tried) return;
  // Set before the attempt, so a failed load is remembered and not repeated for the rest of the
  // process.
  api.tried = true;
  // On Windows never from the current folder: the program's folder and the system
  // folders only.
  platform::SharedLibrary* library = platform::LoadSharedLibrary(SqliteLibraryName());
  if (library == nullptr) return;
  api.loaded =
      Bind(library, "sqlite3_open_v2", api.open_v2) &&
      Bind(library, "sqlite3_close_v2", api.close_v2) &&
      Bind(library, "sqlite3_prepare_v2", api.prepare_v2) &&
      Bind(library, "sqlite3_step", api.step) && Bind(library, "sqlite3_finalize", api.finalize) &&
      Bind(library, "sqlite3_column_text", api.column_text) &&
      Bind(library, "sqlite3_column_count", api.column_count) &&
      Bind(library, "sqlite3_errmsg", api.errmsg) && Bind(library, "sqlite3_errcode", api.errcode);
}

const SqliteApi& RequireApi() {
  LoadApi();
  if (!Api().loaded)
    throw ESQLiteLibraryError(std::string("Die SQLite-Bibliothek \"") + SqliteLibraryName() +
                              "\" kann nicht geladen werden");
  return Api();
}

// Must run before another call on the same connection replaces its error. The fallback text, with
// code 0, serves only when there is no handle or no library.
[[noreturn]] void ThrowSqlError(void* db, const std::string& fallback) {
  const SqliteApi& api = Api();
  std::string message = fallback;
  int code = 0;
  if (db != nullptr && api.loaded) {
    message = api.errmsg(db);
    code = api.errcode(db);
  }
  throw ESQLDatabaseError(message, code);
}

}  // namespace

const char* SqliteLibraryName() {
  return PERNOVAL_SQLITE_LIBRARY;
}

bool SqliteLibraryAvailable() {
  LoadApi();
  return Api().loaded;
}

// ---- connection ----

TSQLite3Connection::~TSQLite3Connection() {
  // close_v2 waits for statements that are still open and closes when they are done.
  if (db_ != nullptr && Api().loaded) Api().close_v2(db_);
}

// Does nothing on an open connection. db_ is set only after success, so a failed call can simply
// be repeated.
void TSQLite3Connection::Open() {
  if (db_ != nullptr) return;
  const SqliteApi& api = RequireApi();
  if (DatabaseName.empty()) throw EDatabaseError("Kein Datenbankname angegeben");
  const std::string file_name = platform::FileNameToUtf8(DatabaseName);
  // A missing file is created in the writing mode, while the read-only mode fails on it.
  int flags = ReadOnly ? kOpenReadOnly : (kOpenReadWrite | kOpenCreate);
  void* db = nullptr;
  int rc = api.open_v2(file_name.c_str(), &db, flags, nullptr);
  if (rc != kSqliteOk) {
    // SQLite can hand back a handle even when opening fails. The message is copied first because
    // its memory belongs to that handle, which must then still be closed.
    std::string message = db != nullptr ? api.errmsg(db) : "Datenbank kann nicht geöffnet werden";
    if (db != nullptr) api.close_v2(db);
    throw ESQLDatabaseError(message, rc);
  }
  db_ = db;
}

// Opens the connection if needed, steps over any rows and drops them. Only the first statement in
// sql is run, since the position where compiling stopped is not asked for.
void TSQLite3Connection::ExecuteDirect(const std::string& sql) {
  Open();
  // Open has succeeded here, so the library is loaded and needs no further check.
  const SqliteApi& api = Api();
  void* statement = nullptr;
  if (api.prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != kSqliteOk)
    ThrowSqlError(db_, "SQL-Fehler");
  int rc = kSqliteRow;
  while (rc == kSqliteRow) rc = api.step(statement);
  // Released before the result is tested, so a failed step leaks no statement. SQLite keeps the
  // step's error on the connection for ThrowSqlError.
  api.finalize(statement);
  if (rc != kSqliteDone) ThrowSqlError(db_, "SQL-Fehler");
}

std::string TSQLite3Connection::ErrorMessage() const {
  if (db_ == nullptr || !Api().loaded) return {};
  return Api().errmsg(db_);
}

// ---- transaction ----

void TSQLTransaction::SetDatabase(TSQLite3Connection* database) {
  // A change now would send COMMIT to a different connection from the one that received BEGIN.
  if (active_) throw EDatabaseError("Die Transaktion ist aktiv");
  database_ = database;
}

void TSQLTransaction::StartTransaction() {
  if (active_) return;
  if (database_ == nullptr) throw EDatabaseError("Die Transaktion hat keine Datenbank");
  database_->ExecuteDirect("BEGIN");
  // Reached only when BEGIN succeeded. Commit likewise clears the flag only after COMMIT, so a
  // failed commit leaves the transaction active.
  active_ = true;
}

void TSQLTransaction::Commit() {
  if (!active_) return;
  database_->ExecuteDirect("COMMIT");
  active_ = false;
}

// ---- query ----

TSQLQuery::~TSQLQuery() {
  Close();
}

void TSQLQuery::SetTransaction(TSQLTransaction* transaction) {
  if (Active()) throw EDatabaseError("Die Abfrage ist geöffnet");
  transaction_ = transaction;
}

// Compiles nothing itself; it makes the connection and transaction ready. Even a plain read
// therefore begins a transaction, and closing the query does not end it.
TSQLite3Connection& TSQLQuery::Prepare() {
  if (transaction_ == nullptr) throw EDatabaseError("Die Abfrage hat keine Transaktion");
  TSQLite3Connection* db = transaction_->Database();
  if (db == nullptr) throw EDatabaseError("Die Transaktion hat keine Datenbank");
  db->Open();
  transaction_->StartTransaction();
  return *db;
}

void TSQLQuery::Open() {
  Close();
  TSQLite3Connection& db = Prepare();
  const SqliteApi& api = Api();
  void* statement = nullptr;
  if (api.prepare_v2(db.Handle(), SQL.c_str(), -1, &statement, nullptr) != kSqliteOk)
    ThrowSqlError(db.Handle(), "SQL-Fehler");
  // Text that is empty or holds only a comment compiles without error but yields no statement.
  if (statement == nullptr) throw EDatabaseError("Die Abfrage enthält keine Anweisung");
  int rc = api.step(statement);
  if (rc != kSqliteRow && rc != kSqliteDone) {
    // statement_ is not set yet, so Close could not release this one later.
    api.finalize(statement);
    ThrowSqlError(db.Handle(), "SQL-Fehler");
  }
  statement_ = statement;
  // An empty result is no error: the statement is kept and FieldAsText returns empty strings.
  has_row_ = rc == kSqliteRow;
}

// May be called repeatedly, as the handle is cleared after its release.
void TSQLQuery::Close() {
  if (statement_ != nullptr && Api().loaded) Api().finalize(statement_);
  statement_ = nullptr;
  has_row_ = false;
}

// The text is copied because SQLite's pointer lasts only until the next step or the release of the
// statement. A NULL value, an index out of range and a missing row all give the same empty string.
std::string TSQLQuery::FieldAsText(int index) const {
  if (statement_ == nullptr || !has_row_) return {};
  const SqliteApi& api = Api();
  if (index < 0 || index >= api.column_count(statement_)) return {};
  const unsigned char* text = api.column_text(statement_, index);
  return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// Drops an open result first. The change stays in the running transaction until that is committed.
void TSQLQuery::ExecSQL() {
  Close();
  TSQLite3Connection& db = Prepare();
  db.ExecuteDirect(SQL);
}

}  // namespace viewer
