#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and rewrites in place, so that a store still holding the file sees the new bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Garbage(char fill) { return "not a database, just noise " + std::string(5000, fill); }

int CountAt(const LogCapture& log, LogLevel level, std::string_view fragment = "") {
  int n = 0;
  for (const LogLine& line : log.lines()) n += line.level == level && line.text.find(fragment) != std::string::npos;
  return n;
}

// A second connection to the same file, for what the game itself never does.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

class KeyValueStoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised names hold slashes
    folder_ = fs::path(::testing::TempDir()) / ("inkfall_store_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Nested below folders that do not exist yet: opening must create them.
  fs::path File() const { return folder_ / "saves" / "progress.db"; }
  fs::path Aside(std::string_view suffix) const { return fs::path(File()).concat(suffix); }

  fs::path folder_;
};

TEST(KeyValueStore, AbsentKeysGiveDefaultsAndWritesReadBack) {
  LogCapture log;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("volume", 80), 80);
  EXPECT_FALSE(store.HasKey("volume"));

  store.SetInt("volume", 35);
  store.SetInt("volume", 40);
  store.SetInt("lowest", INT_MIN);
  store.SetInt("highest", INT_MAX);
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 80), 40);
  EXPECT_EQ(store.GetInt("lowest", 0), INT_MIN);
  EXPECT_EQ(store.GetInt("highest", 0), INT_MAX);

  store.DeleteKey("volume");
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 80), 80);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreFile, ValuesSurviveClosingAndReopening) {
  {
    KeyValueStore opened = KeyValueStore::Open(File());
    KeyValueStore store = std::move(opened);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("level.3.stars", 2);
    store.SetInt("level.4.stars", 1);
    store.SetInt("scratch", 9);
    store.DeleteKey("scratch");
  }
  LogCapture log;
  const KeyValueStore store = KeyValueStore::Open(File());
  EXPECT_EQ(store.GetInt("level.3.stars", 0), 2);
  EXPECT_EQ(store.GetInt("level.4.stars", 0), 1);
  EXPECT_FALSE(store.HasKey("scratch"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueStoreFile, KeysAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "x'); DROP TABLE int_values; --",
      "?1",
      "%_",
      "",
      "Level",
      "level",
      "nul",
      std::string("nul\0inside", 10),
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
  };
  {
    KeyValueStore store = KeyValueStore::Open(File());
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
  }
  const KeyValueStore store = KeyValueStore::Open(File());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
  // A default-constructed view has no characters at all, not even a terminator, yet is still "".
  EXPECT_EQ(store.GetInt(std::string_view(), -1), 5);
  EXPECT_FALSE(store.HasKey("x"));
}

// A real store file whose table pages were overwritten: the header still says SQLite, so only a
// check of the pages finds it.
std::string DatabaseWithDamagedPages(const fs::path& scratch) {
  {
    KeyValueStore store = KeyValueStore::Open(scratch);
    for (int i = 0; i < 20; ++i) store.SetInt("key." + std::to_string(i), i);
  }
  std::string bytes = ReadBytes(scratch);
  const size_t pageSize = 4096;
  for (size_t i = pageSize; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xa5 ^ (i * 7));
  return bytes;
}

TEST_F(KeyValueStoreFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(File().parent_path());
  const std::pair<const char*, std::string> damages[] = {
      {"not a database", Garbage('#')},
      {"damaged pages", DatabaseWithDamagedPages(folder_ / "scratch.db")},
  };
  for (const auto& [kind, bytes] : damages) {
    SCOPED_TRACE(kind);
    fs::remove(Aside(".damaged"));
    WriteBytes(File(), bytes);
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(File());
    // Found at open, before any key is read: damaged pages would otherwise wait for a lookup.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(CountAt(log, LogLevel::Warning, "store: '" + File().string() + "'"), 1);
    EXPECT_EQ(CountAt(log, LogLevel::Warning, "'" + Aside(".damaged").string() + "'"), 1);
    EXPECT_EQ(ReadBytes(Aside(".damaged")), bytes);

    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("key.1", -1), -1);
    store.SetInt("after", 1);
    EXPECT_EQ(KeyValueStore::Open(File()).GetInt("after", 0), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(KeyValueStoreFile, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  fs::create_directories(File().parent_path());
  const std::string copies[] = {Garbage('a'), Garbage('b'), Garbage('c')};
  for (const std::string& bytes : copies) {
    WriteBytes(File(), bytes);
    LogCapture log;
    KeyValueStore::Open(File());
  }
  EXPECT_EQ(ReadBytes(Aside(".damaged")), copies[0]);
  EXPECT_EQ(ReadBytes(Aside(".damaged.1")), copies[1]);
  EXPECT_EQ(ReadBytes(Aside(".damaged.2")), copies[2]);
}

// Files that read and pass a quick check, and yet lose writes: the save fuzzer's (index rows that point at the
// wrong rows: a written value reads back as another key's), and one whose index lost a row and whose header names
// a newer format (every write refused as "readonly"). Both are set aside at open with the values their table still
// holds, and a write then reads back, also after the store is opened again.
TEST_F(KeyValueStoreFile, AFileThatLosesWritesIsSetAsideKeepingWhatItsTableHolds) {
  fs::create_directories(File().parent_path());
  for (const char* fixture : {"index_rows_astray.sqlite", "read_only_index_row_missing.sqlite"}) {
    SCOPED_TRACE(fixture);
    fs::remove(Aside(".damaged"));
    const std::string bytes = ReadBytes(fs::path(INKFALL_STORE_FIXTURES) / fixture);
    ASSERT_EQ(bytes.size(), 12288u);
    WriteBytes(File(), bytes);
    LogCapture log;
    {
      KeyValueStore store = KeyValueStore::Open(File());
      EXPECT_EQ(CountAt(log, LogLevel::Warning, "moved it to '" + Aside(".damaged").string() + "'"), 1);
      EXPECT_EQ(ReadBytes(Aside(".damaged")), bytes);
      EXPECT_EQ(store.TakeTrouble(), StoreTrouble::Replaced);
      EXPECT_EQ(store.GetInt("LEVELID", 1), 4);
      EXPECT_EQ(store.GetInt("GOLD", 0), 120);
      EXPECT_EQ(store.GetInt("NOPASSLEVELID", 0), 3);
      EXPECT_TRUE(store.SetInt("LEVELID", 7));
      EXPECT_EQ(store.GetInt("LEVELID", 1), 7);
    }
    const KeyValueStore again = KeyValueStore::Open(File());
    EXPECT_EQ(again.GetInt("LEVELID", 1), 7);
    EXPECT_EQ(again.GetInt("GOLD", 0), 120);
    EXPECT_EQ(CountAt(log, LogLevel::Error), 0);
  }
}

// The file goes bad while the game runs. The next write finds it, the file (if there) is set aside, and the fresh
// one receives every value the store holds besides the write, so that nothing the game had is lost with it.
TEST_F(KeyValueStoreFile, AFileLostWhileRunningReceivesEveryValueAgain) {
  const auto replaceWith = [&](const std::string& sql) {
    const fs::path other = folder_ / "other.db";
    fs::remove(other);
    RawDatabase(other).Exec(sql.c_str());
    fs::rename(other, File());
  };
  const std::pair<const char*, std::function<void()>> losses[] = {
      {"overwritten with noise", [&] { WriteBytes(File(), Garbage('x')); }},
      {"deleted", [&] { fs::remove(File()); }},
      {"replaced by another database", [&] { replaceWith("CREATE TABLE notes (text TEXT)"); }},
      {"replaced by one whose index lost rows",
       [&] { WriteBytes(File(), ReadBytes(fs::path(INKFALL_STORE_FIXTURES) / "index_rows_astray.sqlite")); }},
      {"replaced by one of a newer format",
       [&] {
         replaceWith("CREATE TABLE int_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
         std::string bytes = ReadBytes(File());
         bytes[18] = 3;  // the format a writer needs: newer than this SQLite writes
         WriteBytes(File(), bytes);
       }},
  };
  int damaged = 0;
  for (const auto& [kind, lose] : losses) {
    SCOPED_TRACE(kind);
    fs::remove_all(folder_);
    KeyValueStore store = KeyValueStore::Open(File());
    for (const char* key : {"LEVELID", "GOLD", "LOOK_ball_red", "SOUND", "STARS_3", "DAILYWON"})
      store.SetInt(key, static_cast<int>(std::string_view(key).size()));
    store.DeleteKey("DAILYWON");
    ASSERT_EQ(store.TakeTrouble(), StoreTrouble::None);

    lose();
    LogCapture log;
    EXPECT_TRUE(store.SetInt("GOLD", 150));
    EXPECT_EQ(store.FailedWrites(), 0);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.TakeTrouble(), StoreTrouble::Replaced);
    EXPECT_EQ(store.TakeTrouble(), StoreTrouble::None);
    EXPECT_EQ(CountAt(log, LogLevel::Error), 0);
    const KeyValueStore again = KeyValueStore::Open(File());
    EXPECT_EQ(again.GetInt("GOLD", 0), 150);
    for (const char* key : {"LEVELID", "LOOK_ball_red", "SOUND", "STARS_3"})
      EXPECT_EQ(again.GetInt(key, 0), static_cast<int>(std::string_view(key).size())) << key;
    EXPECT_FALSE(again.HasKey("DAILYWON"));
    damaged += fs::exists(Aside(".damaged"));
  }
  EXPECT_EQ(damaged, 3);  // the deleted file and the other database were not set aside
}

// A read finds the file damaged: the value it had is read from the fresh file, not the default; a second break is
// set aside beside the first.
TEST_F(KeyValueStoreFile, DamageFoundByAReadKeepsTheValueAndEveryCopy) {
  KeyValueStore store = KeyValueStore::Open(File());
  store.SetInt("level", 3);
  LogCapture log;
  WriteBytes(File(), Garbage('x'));
  EXPECT_EQ(store.GetInt("level", 7), 3);
  WriteBytes(File(), Garbage('y'));
  EXPECT_TRUE(store.SetInt("level", 4));
  EXPECT_EQ(CountAt(log, LogLevel::Error), 0);
  EXPECT_EQ(ReadBytes(Aside(".damaged")), Garbage('x'));
  EXPECT_EQ(ReadBytes(Aside(".damaged.1")), Garbage('y'));
  EXPECT_EQ(KeyValueStore::Open(File()).GetInt("level", 0), 4);
}

TEST_F(KeyValueStoreFile, UnusableLocationFallsBackToMemory) {
  fs::create_directories(folder_);
  WriteBytes(folder_ / "a-file", "occupied");
  fs::create_directories(folder_ / "a-folder");
  const fs::path locations[] = {folder_ / "a-file" / "progress.db", folder_ / "a-folder"};
  for (const fs::path& location : locations) {
    SCOPED_TRACE(location);
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(location);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].text.starts_with("store: ")) << log.lines()[0].text;
    EXPECT_EQ(CountAt(log, LogLevel::Error, "'" + location.string() + "'"), 1);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.TakeTrouble(), StoreTrouble::MemoryOnly);
    store.SetInt("volume", 20);
    EXPECT_EQ(store.GetInt("volume", 80), 20);
    EXPECT_EQ(store.TakeTrouble(), StoreTrouble::None);
  }
  EXPECT_EQ(ReadBytes(folder_ / "a-file"), "occupied");
  EXPECT_TRUE(fs::is_directory(folder_ / "a-folder"));
  EXPECT_FALSE(fs::exists(fs::path(folder_ / "a-folder").concat(".damaged")));
}

// Another program holding the file locked makes every call fail; the game carries on with the values that last
// reached the file.
TEST_F(KeyValueStoreFile, FailedCallsAreLoggedWithTheKeyAndTheGameGoesOn) {
  KeyValueStore store = KeyValueStore::Open(File(), std::chrono::milliseconds(20));
  store.SetInt("volume", 30);
  RawDatabase other(File());
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  LogCapture log;
  store.SetInt("volume", 60);
  EXPECT_EQ(store.GetInt("volume", 80), 30);
  EXPECT_EQ(store.GetInt("never-set", 80), 80);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(CountAt(log, LogLevel::Error, "store: cannot save 'volume'"), 1);
  EXPECT_EQ(CountAt(log, LogLevel::Error, "store: cannot read 'volume'"), 1);
  EXPECT_EQ(store.TakeTrouble(), StoreTrouble::WriteFailed);

  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  EXPECT_EQ(store.GetInt("volume", 80), 30);
  store.SetInt("volume", 60);
  EXPECT_EQ(store.GetInt("volume", 80), 60);
  EXPECT_FALSE(fs::exists(Aside(".damaged")));
}

TEST_F(KeyValueStoreFile, ValuesThatAreNotIntsGiveTheDefault) {
  KeyValueStore::Open(File());
  RawDatabase(File()).Exec(
      "INSERT INTO int_values VALUES ('words', 'eighty'), ('huge', 1099511627776), ('fraction', 0.5)");

  LogCapture log;
  const KeyValueStore store = KeyValueStore::Open(File());
  for (const char* key : {"words", "huge", "fraction"}) {
    EXPECT_EQ(store.GetInt(key, 80), 80) << key;
    EXPECT_EQ(CountAt(log, LogLevel::Warning, "store: '" + std::string(key) + "'"), 1) << key;
  }
}

// A process killed in the middle of a batch leaves every value as it was; one that lives to its end saves all.
TEST_F(KeyValueStoreFile, ABatchIsSavedWholeOrNotAtAll) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly has no process to fork and kill";
#endif
  {
    KeyValueStore store = KeyValueStore::Open(File());
    store.SetInt("LEVELID", 11);
    store.SetInt("NOPASSLEVELID", 4);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store = KeyValueStore::Open(File());
    const KeyValueStore::Batch batch(store);
    store.SetInt("NOPASSLEVELID", -1);
    store.SetInt("LASTLEVELID", 4);
    _exit(0);  // killed before the level number is written and the batch ends
  }
  int status = 0;
  waitpid(child, &status, 0);
  {
    const KeyValueStore store = KeyValueStore::Open(File());
    EXPECT_EQ(store.GetInt("NOPASSLEVELID", 0), 4);
    EXPECT_EQ(store.GetInt("LASTLEVELID", 0), 0);
  }
  {
    KeyValueStore store = KeyValueStore::Open(File());
    const KeyValueStore::Batch outer(store);
    store.SetInt("NOPASSLEVELID", -1);
    {
      const KeyValueStore::Batch inner(store);
      store.SetInt("LASTLEVELID", 4);
    }
    EXPECT_EQ(KeyValueStore::Open(File()).GetInt("LASTLEVELID", 0), 0);  // only the outermost batch commits
    store.SetInt("LEVELID", 12);
  }
  const KeyValueStore store = KeyValueStore::Open(File());
  EXPECT_EQ(store.GetInt("NOPASSLEVELID", 0), -1);
  EXPECT_EQ(store.GetInt("LASTLEVELID", 0), 4);
  EXPECT_EQ(store.GetInt("LEVELID", 0), 12);
  EXPECT_EQ(store.FailedWrites(), 0);
}

// An exception that leaves a batch, even one caught inside an outer batch, leaves every value of the outermost
// batch as it was: a half-decided result is never saved.
TEST_F(KeyValueStoreFile, AnExceptionThroughABatchSavesNoneOfIt) {
  KeyValueStore store = KeyValueStore::Open(File());
  store.SetInt("LEVELID", 3);
  LogCapture log;
  try {
    const KeyValueStore::Batch batch(store);
    store.SetInt("LEVELID", 4);
    store.SetInt("GOLD", 90);
    throw std::runtime_error("a layout child is missing");
  } catch (const std::runtime_error&) {
  }
  {
    const KeyValueStore::Batch outer(store);
    store.SetInt("GOLD", 50);
    try {
      const KeyValueStore::Batch inner(store);
      store.SetInt("LEVELID", 5);
      throw std::runtime_error("inner");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store.SetInt("STARS_3", 2));
  }
  EXPECT_TRUE(log.lines().empty());  // the exception is reported where it is caught
  EXPECT_EQ(store.FailedWrites(), 0);
  const KeyValueStore reopened = KeyValueStore::Open(File());
  for (const KeyValueStore* reader : {static_cast<const KeyValueStore*>(&store), &reopened}) {
    EXPECT_EQ(reader->GetInt("LEVELID", 0), 3);
    EXPECT_FALSE(reader->HasKey("GOLD"));
    EXPECT_FALSE(reader->HasKey("STARS_3"));
  }
  {
    const KeyValueStore::Batch batch(store);
    store.SetInt("GOLD", 10);
  }
  EXPECT_EQ(KeyValueStore::Open(File()).GetInt("GOLD", 0), 10);
}

// A write that cannot land is counted, so that a run can say its progress was not saved; in a batch it takes the
// whole batch with it.
TEST_F(KeyValueStoreFile, FailedWritesAreCountedAndSinkTheirBatch) {
  KeyValueStore store = KeyValueStore::Open(File(), std::chrono::milliseconds(20));
  store.SetInt("LEVELID", 3);
  RawDatabase other(File());
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  LogCapture log;
  EXPECT_FALSE(store.SetInt("LEVELID", 4));
  EXPECT_EQ(store.FailedWrites(), 1);
  {
    const KeyValueStore::Batch batch(store);
    EXPECT_FALSE(store.SetInt("LEVELID", 5));
    EXPECT_FALSE(store.SetInt("GOLD", 9));
  }
  EXPECT_EQ(store.FailedWrites(), 2);
  EXPECT_EQ(store.TakeTrouble(), StoreTrouble::WriteFailed);
  EXPECT_EQ(store.TakeTrouble(), StoreTrouble::None);  // told once, however many writes fail
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  EXPECT_EQ(store.GetInt("LEVELID", 0), 3);
  EXPECT_EQ(store.GetInt("GOLD", 0), 0);
}

// An empty file is a save that lost its contents, or a store another game is just creating: it is never moved
// away from under that game, and the loss is told when this store has to make the table itself.
TEST_F(KeyValueStoreFile, AnEmptyFileIsStartedAfreshInPlaceWithAWarning) {
  fs::create_directories(File().parent_path());
  WriteBytes(File(), "");
  LogCapture log;
  KeyValueStore store = KeyValueStore::Open(File());
  EXPECT_EQ(CountAt(log, LogLevel::Warning, "was empty, its progress lost; started afresh"), 1);
  EXPECT_FALSE(fs::exists(Aside(".damaged")));
  EXPECT_TRUE(store.SetInt("LEVELID", 2));
  EXPECT_EQ(KeyValueStore::Open(File()).GetInt("LEVELID", 0), 2);
}

// A process that ends when told to: the child of a fork must not run the parent's test harness on.
template <class Body>
pid_t Forked(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return child;
}

int ExitCodeOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Another game holding the file's lock for a moment (a second window, a backup) is waited for: the stored progress
// is read and the writes land, rather than a session in memory that starts at level 1 and saves nothing.
TEST_F(KeyValueStoreFile, AStoreLockedForAMomentIsWaitedFor) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly has no second process to hold the lock";
#endif
  KeyValueStore::Open(File()).SetInt("LEVELID", 2);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = Forked([&] {
    RawDatabase other(File());
    if (other.Exec("BEGIN EXCLUSIVE") != SQLITE_OK) return 1;
    (void)!write(ready[1], "x", 1);
    usleep(600'000);
    return other.Exec("COMMIT") == SQLITE_OK ? 0 : 1;
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  LogCapture log;
  KeyValueStore store = KeyValueStore::Open(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("LEVELID", 1), 2);
  {
    const KeyValueStore::Batch batch(store);
    EXPECT_TRUE(store.SetInt("LEVELID", 3));
    EXPECT_TRUE(store.SetInt("GOLD", 90));
  }
  EXPECT_EQ(store.FailedWrites(), 0);
  EXPECT_EQ(CountAt(log, LogLevel::Error), 0);
  EXPECT_EQ(ExitCodeOf(holder), 0);
  EXPECT_EQ(KeyValueStore::Open(File()).GetInt("GOLD", 0), 90);
  close(ready[0]);
  close(ready[1]);
}

// Two games started at once on a data folder that has no store yet: each one's progress lands in the one file,
// and neither takes the other's new file for damage.
TEST_F(KeyValueStoreFile, TwoProcessesCreatingOneStoreKeepBothProgresses) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly has no process to fork";
#endif
  for (int trial = 0; trial < 12; ++trial) {
    fs::remove_all(folder_);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
      children[who] = Forked([&] {
        char byte = 0;
        if (read(start[0], &byte, 1) != 1) return 2;
        KeyValueStore store = KeyValueStore::Open(File());
        const std::string key = "RUN_" + std::to_string(who);
        for (int write = 1; write <= 5; ++write) {
          const KeyValueStore::Batch batch(store);
          store.SetInt(key, write);
          store.SetInt("GOLD_" + std::to_string(who), write * 10);
        }
        return store.IsPersistent() && store.FailedWrites() == 0 ? 0 : 1;
      });
    }
    ASSERT_EQ(write(start[1], "xx", 2), 2);
    close(start[0]);
    close(start[1]);
    EXPECT_EQ(ExitCodeOf(children[0]), 0) << "trial " << trial;
    EXPECT_EQ(ExitCodeOf(children[1]), 0) << "trial " << trial;
    const KeyValueStore store = KeyValueStore::Open(File());
    EXPECT_EQ(store.GetInt("RUN_0", 0), 5) << "trial " << trial;
    EXPECT_EQ(store.GetInt("RUN_1", 0), 5) << "trial " << trial;
    EXPECT_FALSE(fs::exists(Aside(".damaged"))) << "trial " << trial;
    if (HasFailure()) break;
  }
}

// A store written by another layout of the table (no primary key, so no upsert) is read and rebuilt; one whose
// table holds no keys and values at all is moved aside with a warning. Progress is never replaced in silence.
TEST_F(KeyValueStoreFile, AStoreOfAnotherLayoutIsRebuiltOrMovedAside) {
  fs::create_directories(File().parent_path());
  RawDatabase(File()).Exec(
      "CREATE TABLE int_values (key TEXT, value INTEGER);"
      "INSERT INTO int_values VALUES ('LEVELID', 4), ('LEVELID', 5), ('GOLD', 777), (NULL, 3)");
  {
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(File());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("LEVELID", 1), 5);
    EXPECT_EQ(store.GetInt("GOLD", 0), 777);
    EXPECT_EQ(CountAt(log, LogLevel::Warning, "another layout"), 1);
    EXPECT_TRUE(store.SetInt("GOLD", 800));
  }
  EXPECT_EQ(KeyValueStore::Open(File()).GetInt("GOLD", 0), 800);

  fs::remove(File());
  RawDatabase(File()).Exec(
      "CREATE TABLE int_values (name TEXT, amount INTEGER); INSERT INTO int_values VALUES ('a', 1)");
  LogCapture log;
  KeyValueStore store = KeyValueStore::Open(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(CountAt(log, LogLevel::Warning, "'" + Aside(".damaged").string() + "'"), 1);
  EXPECT_TRUE(fs::exists(Aside(".damaged")));
  EXPECT_TRUE(store.SetInt("LEVELID", 2));
}

}  // namespace
}  // namespace engine
