#include "engine/platform/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <map>
#include <optional>
#include <set>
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
using Values = std::map<std::string, int, std::less<>>;
using StagedValues = std::map<std::string, std::optional<int>, std::less<>>;  // nullopt: deleted

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string QuotedPath(const fs::path& file) { return Quoted(file.string()); }

// An integrity check reports one problem per line; a log entry must stay one line.
std::string OnOneLine(std::string text) {
  for (char& c : text) c = c == '\n' ? ' ' : c;
  return text;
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
  bool batchFailed = false;     // a write of the open batch failed: it is rolled back at its end
  bool batchAbandoned = false;  // an exception left one of the open batches: it is rolled back at its end
  int failedWrites = 0;
  std::chrono::milliseconds busyWait{0};
  bool madeTable = false;  // the table was made when this connection opened the file: it held nothing of ours
  Values known;            // every value read or committed: what a fresh file receives when this one is lost
  StagedValues staged;     // the open batch's writes, known once it commits
  std::set<std::string, std::less<>> warned;  // keys whose damaged value has been reported
  StoreTrouble trouble = StoreTrouble::None;  // not yet taken
  unsigned told = 0;                          // the kinds of trouble reported, one bit each
  Database db;                                // declared before the statements, so that it is destroyed after them
  Statement select;
  Statement upsert;
  Statement erase;
  Statement dataVersion;
  sqlite3_int64 seenVersion = 0;  // of the file as this store last checked it

  // Statements go before the database: SQLite refuses to close a database that still has them.
  void Close() {
    select.reset();
    upsert.reset();
    erase.reset();
    dataVersion.reset();
    db.reset();
  }

  void Report(StoreTrouble kind) {
    const unsigned bit = 1u << static_cast<unsigned>(kind);
    if (told & bit) return;
    told |= bit;
    trouble = std::max(trouble, kind);
  }
};

namespace {

using Connection = KeyValueStore::Connection;

// Damaged: the bytes are not a sound database. Unwritable: they read, but no write will land (a file or folder made
// read-only, a header from a newer format, a file deleted or renamed while open). Failed: anything else.
enum class Setup { Ready, Damaged, Unwritable, Failed };

struct SetupResult {
  Setup setup = Setup::Ready;
  std::string problem;
};

Setup KindOf(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Setup::Damaged;
    case SQLITE_READONLY: return Setup::Unwritable;
    default: return Setup::Failed;
  }
}

SetupResult Failure(sqlite3* db, int resultCode) {
  return {KindOf(resultCode), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode)};
}

SetupResult Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  if (rc != SQLITE_OK) return Failure(db, rc);
  return {};
}

// A file that is not a database fails at the first read; one with damaged pages may read fine until the damaged
// page is reached, and one whose index has lost a row reads and writes without an error while a written value no
// longer reads back. So the whole file, indexes included, is checked before anything is trusted.
SetupResult IntegrityCheck(sqlite3* db) {
  Statement check;
  if (SetupResult result = Prepare(db, "PRAGMA integrity_check", check); result.setup != Setup::Ready) return result;
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Failure(db, rc);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict == nullptr || std::string_view(verdict) != "ok") {
    return {Setup::Damaged, verdict != nullptr ? OnOneLine(verdict) : "integrity_check gave no verdict"};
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

void RollBackIfOpen(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Runs `sql` in one immediate transaction (the write lock is taken first, waiting out other processes), rolled
// back when any statement fails.
int ExecInTransaction(sqlite3* db, const std::string& sql) {
  int rc = ExecRetryingBusy(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = ExecRetryingBusy(db, "COMMIT");
  if (rc != SQLITE_OK) RollBackIfOpen(db);
  return rc;
}

// Some files read well and refuse every write (a header of a newer format, a file made read-only, one deleted or
// renamed since it was opened), and some places take no journal (a full disk, a folder made read-only): a write
// that is rolled back finds them before any progress is trusted to them.
// Another game writing to the file shows that it takes writes: the probe does not wait for it.
SetupResult WriteProbe(sqlite3* db, std::chrono::milliseconds busyWait) {
  sqlite3_busy_timeout(db, 0);
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));
  if ((rc & 0xff) == SQLITE_BUSY) return {};
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "CREATE TABLE write_probe (x)", nullptr, nullptr, nullptr);
  SetupResult result = rc == SQLITE_OK ? SetupResult{} : Failure(db, rc);
  RollBackIfOpen(db);
  return result;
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

std::optional<int> IntValue(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 value = sqlite3_column_int64(statement, column);
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Every key with an int value, read row by row from the table itself (a damaged index is not asked), the last row
// of a key winning. When `whole` is set, a read that fails part of the way gives nothing: damaged pages are not
// half trusted.
Values ReadAll(sqlite3* db, bool whole) {
  Values values;
  Statement scan;
  if (!db || Prepare(db, "SELECT key, value FROM int_values NOT INDEXED ORDER BY rowid", scan).setup != Setup::Ready)
    return values;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(scan.get(), 0) != SQLITE_TEXT) continue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), 0));
    const std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(scan.get(), 0)));
    if (const std::optional<int> value = IntValue(scan.get(), 1)) values[key] = *value;
  }
  if (rc != SQLITE_DONE && whole) values.clear();
  return values;
}

// Writes `values` in one transaction; `replace` says whether they win over values the file already holds.
int WriteAll(sqlite3* db, const Values& values, bool replace) {
  if (!db || values.empty()) return SQLITE_OK;
  int rc = ExecRetryingBusy(db, "BEGIN IMMEDIATE");
  Statement insert;
  const char* sql = replace ? "INSERT OR REPLACE INTO int_values (key, value) VALUES (?1, ?2)"
                            : "INSERT OR IGNORE INTO int_values (key, value) VALUES (?1, ?2)";
  if (rc == SQLITE_OK && Prepare(db, sql, insert).setup != Setup::Ready) rc = sqlite3_errcode(db);
  for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
    const char* keyText = it->first.empty() ? "" : it->first.data();
    rc = sqlite3_bind_text(insert.get(), 1, keyText, static_cast<int>(it->first.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert.get(), 2, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(insert.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(insert.get());
  }
  insert.reset();
  if (rc == SQLITE_OK) rc = ExecRetryingBusy(db, "COMMIT");
  if (rc != SQLITE_OK) RollBackIfOpen(db);
  return rc;
}

SetupResult Connect(const std::string& name, Connection& connection, std::chrono::milliseconds busyWait) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection.db.reset(raw);  // handed back even on failure, and must be closed all the same
  if (rc != SQLITE_OK) return Failure(raw, rc);
  sqlite3* db = connection.db.get();
  // Another game (a second window, a test run) may hold the file for a moment: wait for it rather than fail.
  sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));
  if (SetupResult result = IntegrityCheck(db); result.setup != Setup::Ready) return result;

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
      RollBackIfOpen(db);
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
      {"PRAGMA data_version", &connection.dataVersion},
  };
  const auto prepareAll = [&]() -> SetupResult {
    for (const auto& [sql, statement] : statements) {
      if (SetupResult result = Prepare(db, sql, *statement); result.setup != Setup::Ready) return result;
    }
    return {};
  };
  SetupResult result = prepareAll();
  if (result.setup != Setup::Ready && (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR) {
    for (const auto& [sql, statement] : statements) statement->reset();
    result = RebuildTable(db, Quoted(name), result.problem);
    if (result.setup == Setup::Ready) result = prepareAll();
  }
  if (result.setup != Setup::Ready) return result;
  if (!connection.madeTable) result = WriteProbe(db, busyWait);  // making the table was a write that landed
  if (result.setup != Setup::Ready) return result;
  connection.known = ReadAll(db, false);
  if (sqlite3_step(connection.dataVersion.get()) == SQLITE_ROW)
    connection.seenVersion = sqlite3_column_int64(connection.dataVersion.get(), 0);
  sqlite3_reset(connection.dataVersion.get());
  return result;
}

// Only fails when SQLite cannot allocate; the store then answers every read with the last value it knew.
Connection OpenMemory(const Values& values = {}) {
  Connection connection;
  if (SetupResult result = Connect(":memory:", connection, std::chrono::milliseconds(0));
      result.setup != Setup::Ready) {
    LogError("store: cannot create a store in memory: " + result.problem + "; nothing will be kept");
    connection.Close();
  }
  WriteAll(connection.db.get(), values, true);
  connection.known = values;
  return connection;
}

Connection MemoryInstead(const fs::path& file, std::string_view problem, const Values& values) {
  LogError("store: cannot use " + QuotedPath(file) + ": " + std::string(problem) +
           "; settings and progress are kept in memory only");
  Connection connection = OpenMemory(values);
  connection.Report(StoreTrouble::MemoryOnly);
  return connection;
}

// Keeps the bytes for whoever wants to look at them, and starts a fresh store under the original name with the
// values that still read. SQLite has already dealt with any journal beside the file when it read it.
Connection SetAside(const fs::path& file, const SetupResult& why, std::chrono::milliseconds busyWait,
                    const Values& values) {
  const fs::path aside = FreeDamagedName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) return MemoryInstead(file, why.problem + ", and moving it aside failed: " + error.message(), values);
  const std::string kept =
      values.empty() ? "" : ", keeping the " + std::to_string(values.size()) + " values that still read";
  LogWarning("store: " + QuotedPath(file) + (why.setup == Setup::Damaged ? " is damaged (" : " cannot be written (") +
             why.problem + "); moved it to " + QuotedPath(aside) + " and started afresh" + kept);

  Connection connection;
  connection.file = file;
  connection.busyWait = busyWait;
  if (SetupResult result = Connect(file.string(), connection, busyWait); result.setup != Setup::Ready) {
    connection.Close();
    return MemoryInstead(file, result.problem, values);
  }
  if (const int rc = WriteAll(connection.db.get(), values, true); rc != SQLITE_OK) {
    connection.Close();
    return MemoryInstead(file, sqlite3_errstr(rc), values);
  }
  connection.known = values;
  connection.Report(StoreTrouble::Replaced);
  return connection;
}

Connection OpenFile(const fs::path& file, std::chrono::milliseconds busyWait) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) return MemoryInstead(file, "cannot create its folder: " + error.message(), {});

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
  // What still reads goes with the player; from damaged pages only a table that reads to its end.
  const Values values = ReadAll(connection.db.get(), result.setup == Setup::Damaged);
  connection.Close();  // the file must be let go of before it can be moved
  if (result.setup == Setup::Failed) return MemoryInstead(file, result.problem, values);
  return SetAside(file, result, busyWait, values);
}

// The file went bad under a running game (damaged, deleted, replaced, made read-only): it is opened again as at
// start, and what the game holds goes into whatever is there now. A file that opens as it is may be one that another
// game put in this one's place: its values are newer, and this game's only fill in what it lacks.
void Recover(Connection& connection, const std::string& problem) {
  Connection old = std::move(connection);
  old.Close();
  LogWarning("store: " + QuotedPath(old.file) + " failed while in use (" + problem + "); the " +
             std::to_string(old.known.size()) + " values the game holds go to the store now in its place");
  Connection fresh = OpenFile(old.file, old.busyWait);
  if (WriteAll(fresh.db.get(), old.known, fresh.madeTable) == SQLITE_OK) fresh.known = ReadAll(fresh.db.get(), false);
  if (fresh.known.empty()) fresh.known = old.known;  // a store that cannot be read still answers with them
  fresh.failedWrites = old.failedWrites;
  fresh.batchDepth = old.batchDepth;
  fresh.batchFailed = old.batchFailed;
  fresh.batchAbandoned = old.batchAbandoned;
  fresh.staged = std::move(old.staged);
  fresh.warned = std::move(old.warned);
  fresh.told |= old.told;
  fresh.trouble = std::max(fresh.trouble, old.trouble);
  if (!fresh.file.empty()) fresh.Report(StoreTrouble::Replaced);
  // The open batch's earlier writes went with the old file; they go on in a fresh transaction.
  if (fresh.batchDepth > 0 && fresh.db) {
    sqlite3* db = fresh.db.get();
    if (ExecRetryingBusy(db, "BEGIN IMMEDIATE") == SQLITE_OK) {
      for (const auto& [key, value] : fresh.staged) {
        sqlite3_stmt* statement = value ? fresh.upsert.get() : fresh.erase.get();
        sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_int(statement, 2, *value);
        if (sqlite3_step(statement) != SQLITE_DONE) fresh.batchFailed = true;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
      }
    }
  }
  if (!fresh.file.empty()) DataFolderChanged();
  connection = std::move(fresh);
}

struct StepResult {
  int resultCode = SQLITE_OK;
  std::string problem;        // set when resultCode is an error
  std::optional<int> column;  // the first column as an int, when resultCode is SQLITE_ROW and it is one
};

// One use of a cached statement. It is reset before returning, so that it is ready for the next
// call and no longer points at the caller's key.
StepResult StepOnce(sqlite3_stmt* statement, std::string_view key, std::optional<int> value) {
  if (statement == nullptr) return {SQLITE_MISUSE, "the store is not open", std::nullopt};
  // An empty view may have no data at all, and SQLite binds a null pointer as NULL, not as "".
  const char* keyText = key.empty() ? "" : key.data();
  int rc = sqlite3_bind_text(statement, 1, keyText, static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK && value) rc = sqlite3_bind_int(statement, 2, *value);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);

  StepResult result;
  result.resultCode = rc;
  if (rc == SQLITE_ROW) {
    result.column = IntValue(statement, 0);
  } else if (rc != SQLITE_DONE) {
    result.problem = sqlite3_errmsg(sqlite3_db_handle(statement));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

// Failures that say the file no longer takes the store's writes: damaged, read-only or moved, its table gone, or
// its disk full or failing. Another process holding the lock is not one: that passes.
bool FileLost(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_READONLY:
    case SQLITE_ERROR:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

using StatementSlot = Statement Connection::*;

// A file can also go bad long after it was opened. It is then replaced as at open and the step tried once more on
// the fresh file, so that a write is not lost with the old one.
// Another program changed the file since this store last looked (another game, or bytes put in its place): it is
// checked whole again before anything is read from it or written to it.
void RecheckIfChanged(Connection& connection) {
  sqlite3_stmt* statement = connection.dataVersion.get();
  if (connection.file.empty() || !statement) return;
  const bool read = sqlite3_step(statement) == SQLITE_ROW;
  const sqlite3_int64 version = read ? sqlite3_column_int64(statement, 0) : connection.seenVersion;
  sqlite3_reset(statement);
  if (version == connection.seenVersion) return;
  connection.seenVersion = version;
  if (const SetupResult sound = IntegrityCheck(connection.db.get()); sound.setup == Setup::Damaged)
    Recover(connection, sound.problem);
}

StepResult Execute(Connection& connection, StatementSlot slot, std::string_view key, std::optional<int> value) {
  RecheckIfChanged(connection);
  StepResult result = StepOnce((connection.*slot).get(), key, value);
  if (!FileLost(result.resultCode) || connection.file.empty()) return result;
  Recover(connection, result.problem);
  return StepOnce((connection.*slot).get(), key, value);
}

// A write is read back before it counts: a file whose index lost or misplaced rows takes writes without an error and
// gives another row's value back, and a file put in place of the store's is not checked again as at open. A value
// that another game wrote in between leaves the file sound, and stands.
StepResult ExecuteWrite(Connection& connection, StatementSlot slot, std::string_view key, std::optional<int> value) {
  const StepResult result = Execute(connection, slot, key, value);
  if (result.resultCode != SQLITE_DONE || connection.file.empty()) return result;
  const StepResult check = StepOnce(connection.select.get(), key, std::nullopt);
  const bool readsBack =
      value ? check.resultCode == SQLITE_ROW && check.column == value : check.resultCode == SQLITE_DONE;
  if (readsBack) return result;
  const SetupResult sound = IntegrityCheck(connection.db.get());
  if (sound.setup == Setup::Ready) return result;
  Recover(connection, "a written value did not read back: " + sound.problem);
  return StepOnce((connection.*slot).get(), key, value);
}

// Ends the outermost batch: commits it, or rolls it back when one of its writes failed or it was abandoned. True
// when its writes are saved.
bool EndBatch(Connection& connection) {
  if (!connection.db) return false;
  sqlite3* db = connection.db.get();
  if (sqlite3_get_autocommit(db)) return !connection.batchFailed;  // its writes went one by one
  if (!connection.batchFailed && !connection.batchAbandoned) {
    const int rc = ExecRetryingBusy(db, "COMMIT");
    if (rc == SQLITE_OK) return true;
    if (FileLost(rc) && !connection.file.empty()) {
      // Still open while the store recovers, so that its writes are replayed into the fresh store.
      ++connection.batchDepth;
      Recover(connection, sqlite3_errmsg(db));
      --connection.batchDepth;
      db = connection.db.get();
      if (!db) return false;
      if (!connection.batchFailed && !sqlite3_get_autocommit(db) && ExecRetryingBusy(db, "COMMIT") == SQLITE_OK)
        return true;
    }
    LogError("store: cannot save the batch of writes: " + std::string(sqlite3_errmsg(db)));
    ++connection.failedWrites;
    connection.Report(StoreTrouble::WriteFailed);
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

const std::optional<int>* StagedValue(const Connection& connection, std::string_view key) {
  if (connection.batchDepth == 0) return nullptr;
  const auto staged = connection.staged.find(key);
  return staged != connection.staged.end() ? &staged->second : nullptr;
}

// The value the game last saw, for a read that cannot reach the file.
std::optional<int> LastKnown(const Connection& connection, std::string_view key) {
  if (const std::optional<int>* staged = StagedValue(connection, key)) return *staged;
  const auto known = connection.known.find(key);
  return known != connection.known.end() ? std::optional<int>(known->second) : std::nullopt;
}

void Remember(Connection& connection, std::string_view key, std::optional<int> value) {
  if (connection.batchDepth > 0) {
    connection.staged.insert_or_assign(std::string(key), value);
  } else if (value) {
    connection.known.insert_or_assign(std::string(key), *value);
  } else if (const auto known = connection.known.find(key); known != connection.known.end()) {
    connection.known.erase(known);
  }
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
  return GetInt(key, defaultValue, {INT_MIN, INT_MAX});
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue, IntRange range) const {
  Connection& connection = *connection_;
  const StepResult result = Execute(connection, &Connection::select, key, std::nullopt);
  std::optional<int> value;
  if (result.resultCode == SQLITE_DONE) {
    if (!StagedValue(connection, key)) Remember(connection, key, std::nullopt);
    return defaultValue;
  }
  if (result.resultCode == SQLITE_ROW) {
    value = result.column;
    if (value && !StagedValue(connection, key)) Remember(connection, key, value);
  } else {
    LogError("store: cannot read " + Quoted(key) + ": " + result.problem);
    value = LastKnown(connection, key);
    if (!value) return defaultValue;
  }
  // Only a hand-edited or damaged file holds anything else; the game must not act on it.
  if (!value || *value < range.min || *value > range.max) {
    if (connection.warned.emplace(key).second)
      LogWarning("store: " + Quoted(key) +
                 (value ? " holds " + std::to_string(*value) + ", outside " + std::to_string(range.min) + " to " +
                              std::to_string(range.max)
                        : std::string(" does not hold an int")) +
                 "; using the default");
    return defaultValue;
  }
  return *value;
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
  Connection& connection = *connection_;
  // After a failed write SQLite may have ended the transaction itself: later writes would commit on their own.
  if (connection.batchDepth > 0 && (connection.batchFailed || connection.batchAbandoned)) return false;
  const StepResult result = ExecuteWrite(connection, &Connection::upsert, key, value);
  if (result.resultCode == SQLITE_DONE) {
    Remember(*connection_, key, value);
    if (IsPersistent() && connection_->batchDepth == 0) DataFolderChanged();
    if (WriteObserver()) WriteObserver()(key);
    return true;
  }
  LogError("store: cannot save " + Quoted(key) + ": " + result.problem);
  if (connection_->batchDepth > 0) {
    connection_->batchFailed = true;
  } else {
    ++connection_->failedWrites;
    connection_->Report(StoreTrouble::WriteFailed);
  }
  return false;
}

int KeyValueStore::FailedWrites() const { return connection_->failedWrites; }

StoreTrouble KeyValueStore::TakeTrouble() { return std::exchange(connection_->trouble, StoreTrouble::None); }

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
  Connection& connection = *store_.connection_;
  if (connection.batchDepth++ > 0 || !connection.db) return;
  connection.batchFailed = false;
  connection.batchAbandoned = false;
  connection.staged.clear();
  // IMMEDIATE takes the write lock now, so that the batch cannot fail half-way for want of it, and so that what the
  // batch reads no other game can change before it commits.
  int rc = ExecRetryingBusy(connection.db.get(), "BEGIN IMMEDIATE");
  if (FileLost(rc) && !connection.file.empty()) {
    Recover(connection, sqlite3_errmsg(connection.db.get()));
    if (!connection.db || !sqlite3_get_autocommit(connection.db.get())) return;
    rc = ExecRetryingBusy(connection.db.get(), "BEGIN IMMEDIATE");
  }
  if (rc != SQLITE_OK) {
    LogError("store: cannot begin a batch of writes: " + std::string(sqlite3_errmsg(connection.db.get())) +
             "; its writes go one by one");
  }
}

KeyValueStore::Batch::~Batch() {
  Connection& connection = *store_.connection_;
  if (std::uncaught_exceptions() > exceptionsAtStart_) connection.batchAbandoned = true;
  if (--connection.batchDepth > 0) return;
  const bool failed = connection.batchFailed;
  const bool saved = EndBatch(connection);
  // An abandoned batch says nothing: the exception that left it is reported where it is caught.
  if (saved) {
    for (auto& [key, value] : connection.staged) Remember(connection, key, value);
    if (!connection.file.empty()) DataFolderChanged();
  }
  if (failed) {
    ++connection.failedWrites;
    connection.Report(StoreTrouble::WriteFailed);
  }
  connection.staged.clear();
  connection.batchFailed = false;
  connection.batchAbandoned = false;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  const StepResult result = Execute(*connection_, &Connection::select, key, std::nullopt);
  if (result.resultCode == SQLITE_ROW) return true;
  if (result.resultCode == SQLITE_DONE) return false;
  LogError("store: cannot look up " + Quoted(key) + ": " + result.problem);
  return LastKnown(*connection_, key).has_value();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const StepResult result = ExecuteWrite(*connection_, &Connection::erase, key, std::nullopt);
  if (result.resultCode != SQLITE_DONE) {
    LogError("store: cannot delete " + Quoted(key) + ": " + result.problem);
    return;
  }
  Remember(*connection_, key, std::nullopt);
  if (IsPersistent() && connection_->batchDepth == 0) DataFolderChanged();
}

}  // namespace engine
