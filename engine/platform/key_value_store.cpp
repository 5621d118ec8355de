#include "engine/platform/key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/data_sync.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string QuotedPath(const fs::path& file) { return Quoted(file.string()); }

// quick_check reports one problem per line; a log entry must stay one line.
std::string OnOneLine(std::string text) {
  for (char& c : text) c = c == '\n' ? ' ' : c;
  return text;
}

bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

// First of "<file>.damaged", "<file>.damaged.1", ... not taken yet, so that an earlier damaged
// copy is never overwritten.
fs::path FreeDamagedName(const fs::path& file) {
  const fs::path base = fs::path(file).concat(".damaged");
  fs::path candidate = base;
  for (int n = 1; Exists(candidate); ++n) {
    candidate = fs::path(base).concat("." + std::to_string(n));
  }
  return candidate;
}

}  // namespace

struct KeyValueStore::Connection {
  fs::path file;  // empty for a store in memory
  int batchDepth = 0;
  bool batchFailed = false;  // a write of the open batch failed: it is rolled back at its end
  int failedWrites = 0;
  std::chrono::milliseconds busyWait{0};
  bool madeTable = false;  // the table was made when this connection opened the file
  Database db;             // declared before the statements, so that it is destroyed after them
  Statement select;
  Statement upsert;
  Statement erase;

  // Statements go before the database: SQLite refuses to close a database that still has them.
  void Close() {
    select.reset();
    upsert.reset();
    erase.reset();
    db.reset();
  }
};

namespace {

using Connection = KeyValueStore::Connection;

enum class Setup { Ready, Damaged, Failed };

struct SetupResult {
  Setup setup = Setup::Ready;
  std::string problem;
};

SetupResult Failure(sqlite3* db, int resultCode) {
  return {IsDamage(resultCode) ? Setup::Damaged : Setup::Failed,
          db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode)};
}

SetupResult Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  if (rc != SQLITE_OK) return Failure(db, rc);
  return {};
}

// A file that is not a database fails at the first read; one with damaged pages may read fine
// until the damaged page is reached, so the whole file is checked before anything is trusted.
SetupResult QuickCheck(sqlite3* db) {
  Statement check;
  if (SetupResult result = Prepare(db, "PRAGMA quick_check", check); result.setup != Setup::Ready) return result;
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Failure(db, rc);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict == nullptr || std::string_view(verdict) != "ok") {
    return {Setup::Damaged, verdict != nullptr ? OnOneLine(verdict) : "quick_check gave no verdict"};
  }
  return {};
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS int_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

bool HasTable(sqlite3* db) {
  Statement query;
  if (Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'int_values'", query).setup !=
      Setup::Ready)
    return false;
  return sqlite3_step(query.get()) == SQLITE_ROW;
}

// The busy timeout has already waited once; a lock held that long is tried once more before the caller gives up.
int ExecRetryingBusy(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_BUSY) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc;
}

// Runs `sql` in one immediate transaction (the write lock is taken first, waiting out other processes), rolled
// back when any statement fails.
int ExecInTransaction(sqlite3* db, const std::string& sql) {
  int rc = ExecRetryingBusy(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = ExecRetryingBusy(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// A table of another layout (an older game, a hand-made file) cannot take the writes: its values are copied into
// the table the store needs, the last row of a key winning, and whatever is not a key and a value is left out.
SetupResult RebuildTable(sqlite3* db, std::string_view file, std::string_view why) {
  const std::string sql = std::string("ALTER TABLE int_values RENAME TO int_values_old;") + kSchema +
                          ";"
                          "INSERT OR REPLACE INTO int_values (key, value) SELECT CAST(key AS TEXT), value FROM "
                          "int_values_old WHERE key IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
                          "DROP TABLE int_values_old";
  if (const int rc = ExecInTransaction(db, sql); rc != SQLITE_OK) {
    // Nothing of it can be read as keys and values: the file is kept aside like a damaged one.
    return {Setup::Damaged, "its int_values table is of another layout (" + std::string(why) + ")"};
  }
  LogWarning("store: " + std::string(file) + " held its values in another layout (" + std::string(why) +
             "); rebuilt the table, keeping every key with a value");
  return {};
}

SetupResult Connect(const std::string& name, Connection& connection, std::chrono::milliseconds busyWait) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection.db.reset(raw);  // handed back even on failure, and must be closed all the same
  if (rc != SQLITE_OK) return Failure(raw, rc);
  sqlite3* db = connection.db.get();
  // Another game (a second window, a test run) may hold the file for a moment: wait for it rather than fail.
  sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));
  if (SetupResult result = QuickCheck(db); result.setup != Setup::Ready) return result;

  // Under the write lock, so that of two processes opening one new file, one makes the table and the other finds
  // it made.
  if (!HasTable(db)) {
    int schemaRc = ExecRetryingBusy(db, "BEGIN IMMEDIATE");
    if (schemaRc == SQLITE_OK && !HasTable(db)) {
      schemaRc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
      connection.madeTable = schemaRc == SQLITE_OK;
    }
    if (schemaRc == SQLITE_OK) schemaRc = ExecRetryingBusy(db, "COMMIT");
    if (schemaRc != SQLITE_OK) {
      SetupResult failure = Failure(db, schemaRc);
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return failure;
    }
  }
  // Outside a batch each write below commits on its own, so a game killed at any moment loses at
  // most the write in flight.
  const std::pair<const char*, Statement*> statements[] = {
      {"SELECT value FROM int_values WHERE key = ?1", &connection.select},
      {"INSERT INTO int_values (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &connection.upsert},
      {"DELETE FROM int_values WHERE key = ?1", &connection.erase},
  };
  const auto prepareAll = [&]() -> SetupResult {
    for (const auto& [sql, statement] : statements) {
      if (SetupResult result = Prepare(db, sql, *statement); result.setup != Setup::Ready) return result;
    }
    return {};
  };
  SetupResult result = prepareAll();
  if (result.setup == Setup::Ready || (sqlite3_errcode(db) & 0xff) != SQLITE_ERROR) return result;
  for (const auto& [sql, statement] : statements) statement->reset();
  if (result = RebuildTable(db, Quoted(name), result.problem); result.setup != Setup::Ready) return result;
  return prepareAll();
}

// Only fails when SQLite cannot allocate; the store then answers every read with the default.
Connection OpenMemory() {
  Connection connection;
  if (SetupResult result = Connect(":memory:", connection, std::chrono::milliseconds(0));
      result.setup != Setup::Ready) {
    LogError("store: cannot create a store in memory: " + result.problem + "; nothing will be kept");
    connection.Close();
  }
  return connection;
}

Connection MemoryInstead(const fs::path& file, std::string_view problem) {
  LogError("store: cannot use " + QuotedPath(file) + ": " + std::string(problem) +
           "; settings and progress are kept in memory only");
  return OpenMemory();
}

// Keeps the damaged bytes for whoever wants to look at them, and starts a fresh store under the
// original name. SQLite has already dealt with any journal beside the file when it read it.
Connection ReplaceDamaged(const fs::path& file, std::string_view problem, std::chrono::milliseconds busyWait) {
  const fs::path aside = FreeDamagedName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) return MemoryInstead(file, std::string(problem) + ", and moving it aside failed: " + error.message());
  LogWarning("store: " + QuotedPath(file) + " is damaged (" + std::string(problem) + "); moved it to " +
             QuotedPath(aside) + " and started afresh");

  Connection connection;
  connection.file = file;
  connection.busyWait = busyWait;
  if (SetupResult result = Connect(file.string(), connection, busyWait); result.setup != Setup::Ready) {
    connection.Close();
    return MemoryInstead(file, result.problem);
  }
  return connection;
}

Connection OpenFile(const fs::path& file, std::chrono::milliseconds busyWait) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) return MemoryInstead(file, "cannot create its folder: " + error.message());

  // An empty file is a save that lost its contents, or one that another game has just created and is about to
  // give its table: it is never moved aside (the other game would write into the moved file), and only a table
  // this store had to make under the lock says that the progress was lost.
  std::error_code sizeError;
  const bool wasEmpty = fs::is_regular_file(file, sizeError) && fs::file_size(file, sizeError) == 0 && !sizeError;
  Connection connection;
  connection.file = file;
  connection.busyWait = busyWait;
  const SetupResult result = Connect(file.string(), connection, busyWait);
  if (result.setup == Setup::Ready) {
    if (wasEmpty && connection.madeTable)
      LogWarning("store: " + QuotedPath(file) + " was empty, its progress lost; started afresh");
    return connection;
  }
  connection.Close();  // the file must be let go of before it can be moved
  if (result.setup == Setup::Failed) return MemoryInstead(file, result.problem);
  return ReplaceDamaged(file, result.problem, busyWait);
}

struct StepResult {
  int resultCode = SQLITE_OK;
  std::string problem;           // set when resultCode is an error
  int columnType = SQLITE_NULL;  // of the first column, when resultCode is SQLITE_ROW
  sqlite3_int64 column = 0;
};

// One use of a cached statement. It is reset before returning, so that it is ready for the next
// call and no longer points at the caller's key.
StepResult StepOnce(sqlite3_stmt* statement, std::string_view key, std::optional<int> value) {
  if (statement == nullptr) return {SQLITE_MISUSE, "the store is not open"};
  // An empty view may have no data at all, and SQLite binds a null pointer as NULL, not as "".
  const char* keyText = key.empty() ? "" : key.data();
  int rc = sqlite3_bind_text(statement, 1, keyText, static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK && value) rc = sqlite3_bind_int(statement, 2, *value);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);

  StepResult result;
  result.resultCode = rc;
  if (rc == SQLITE_ROW) {
    result.columnType = sqlite3_column_type(statement, 0);
    result.column = sqlite3_column_int64(statement, 0);
  } else if (rc != SQLITE_DONE) {
    result.problem = sqlite3_errmsg(sqlite3_db_handle(statement));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

using StatementSlot = Statement Connection::*;

// A file can also be found damaged long after it was opened. It is then replaced like at open and
// the step tried once more on the fresh file, so that a write is not lost with the old one.
StepResult Execute(Connection& connection, StatementSlot slot, std::string_view key, std::optional<int> value) {
  StepResult result = StepOnce((connection.*slot).get(), key, value);
  if (!IsDamage(result.resultCode) || connection.file.empty()) return result;
  const fs::path file = connection.file;
  const int batchDepth = connection.batchDepth;
  const int failedWrites = connection.failedWrites;
  connection.Close();
  connection = ReplaceDamaged(file, result.problem, connection.busyWait);
  connection.failedWrites = failedWrites;
  connection.batchDepth = batchDepth;
  // The batch's earlier writes went with the damaged file; what is left of it goes on in a fresh transaction.
  if (batchDepth > 0 && connection.db) sqlite3_exec(connection.db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  return StepOnce((connection.*slot).get(), key, value);
}

// Ends the outermost batch: commits it, or rolls it back when one of its writes failed.
void EndBatch(Connection& connection) {
  if (!connection.db) return;
  sqlite3* db = connection.db.get();
  if (sqlite3_get_autocommit(db)) return;  // no transaction open, as after a failed begin
  if (!connection.batchFailed) {
    if (ExecRetryingBusy(db, "COMMIT") == SQLITE_OK) return;
    LogError("store: cannot save the batch of writes: " + std::string(sqlite3_errmsg(db)));
    ++connection.failedWrites;
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

KeyValueStore KeyValueStore::Open(const fs::path& file, std::chrono::milliseconds busyWait) {
  return KeyValueStore(std::make_unique<Connection>(OpenFile(file, busyWait)));
}

KeyValueStore KeyValueStore::OpenInMemory() { return KeyValueStore(std::make_unique<Connection>(OpenMemory())); }

KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::IsPersistent() const { return !connection_->file.empty(); }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const StepResult result = Execute(*connection_, &Connection::select, key, std::nullopt);
  if (result.resultCode == SQLITE_DONE) return defaultValue;
  if (result.resultCode != SQLITE_ROW) {
    LogError("store: cannot read " + Quoted(key) + ": " + result.problem);
    return defaultValue;
  }
  // Only a hand-edited file holds anything else; the game must not act on it.
  if (result.columnType != SQLITE_INTEGER || result.column < INT_MIN || result.column > INT_MAX) {
    LogWarning("store: " + Quoted(key) + " does not hold an int; using the default");
    return defaultValue;
  }
  return static_cast<int>(result.column);
}

namespace {
std::function<void(std::string_view)>& WriteObserver() {
  static std::function<void(std::string_view)> observer;
  return observer;
}
}  // namespace

void KeyValueStore::SetWriteObserver(std::function<void(std::string_view key)> observer) {
  WriteObserver() = std::move(observer);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  // After a failed write SQLite may have ended the transaction itself: later writes would commit on their own.
  if (connection_->batchDepth > 0 && connection_->batchFailed) return false;
  const StepResult result = Execute(*connection_, &Connection::upsert, key, value);
  if (result.resultCode == SQLITE_DONE) {
    if (IsPersistent() && connection_->batchDepth == 0) DataFolderChanged();
    if (WriteObserver()) WriteObserver()(key);
    return true;
  }
  LogError("store: cannot save " + Quoted(key) + ": " + result.problem);
  if (connection_->batchDepth > 0) {
    connection_->batchFailed = true;
  } else {
    ++connection_->failedWrites;
  }
  return false;
}

int KeyValueStore::FailedWrites() const { return connection_->failedWrites; }

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
  Connection& connection = *store_.connection_;
  if (connection.batchDepth++ > 0 || !connection.db) return;
  connection.batchFailed = false;
  // IMMEDIATE takes the write lock now, so that the batch cannot fail half-way for want of it.
  if (ExecRetryingBusy(connection.db.get(), "BEGIN IMMEDIATE") != SQLITE_OK) {
    LogError("store: cannot begin a batch of writes: " + std::string(sqlite3_errmsg(connection.db.get())) +
             "; its writes go one by one");
  }
}

KeyValueStore::Batch::~Batch() {
  Connection& connection = *store_.connection_;
  if (--connection.batchDepth > 0) return;
  const bool failed = connection.batchFailed;
  const int failedBefore = connection.failedWrites;
  EndBatch(connection);
  if (failed) ++connection.failedWrites;
  if (connection.failedWrites == failedBefore && !connection.file.empty()) DataFolderChanged();
  connection.batchFailed = false;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  const StepResult result = Execute(*connection_, &Connection::select, key, std::nullopt);
  if (result.resultCode == SQLITE_ROW) return true;
  if (result.resultCode != SQLITE_DONE) LogError("store: cannot look up " + Quoted(key) + ": " + result.problem);
  return false;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const StepResult result = Execute(*connection_, &Connection::erase, key, std::nullopt);
  if (result.resultCode != SQLITE_DONE)
    LogError("store: cannot delete " + Quoted(key) + ": " + result.problem);
  else if (IsPersistent())
    DataFolderChanged();
}

}  // namespace engine
