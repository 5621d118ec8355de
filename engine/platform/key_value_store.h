#pragma once
// Integers under text keys, kept in an SQLite file so that settings and progress outlive the game.
//
//   Open(file[, busyWait])      store in `file`; a damaged file is moved aside, an unusable one means memory only;
//                               a file another process holds is waited for (busyWait, then once more) first
//   OpenInMemory()              store that lives as long as the object (tests, fallback)
//   IsPersistent()              false when values will be lost at exit
//
//   GetInt(key, defaultValue)   stored value, or `defaultValue` when absent or unreadable
//   SetInt(key, value)          store, replacing any earlier value
//   HasKey(key)
//   DeleteKey(key)
//   Batch batch(store)          writes until it ends commit as one: a kill leaves all of them or none
//   FailedWrites()              writes (and batches) that did not reach the store since it was opened
//
// Nothing here throws or stops the game: failures are logged with the prefix "store: " and the
// call falls back to the default, so a broken disk costs saved progress, never a session.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  static constexpr std::chrono::milliseconds kBusyWait{3000};
  static KeyValueStore Open(const std::filesystem::path& file, std::chrono::milliseconds busyWait = kBusyWait);
  static KeyValueStore OpenInMemory();

  // A moved-from store may only be destroyed or assigned to.
  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  ~KeyValueStore();

  bool IsPersistent() const;

  int GetInt(std::string_view key, int defaultValue) const;
  // False, after logging why, when the value was not stored (inside a batch: when it could not be staged).
  bool SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  int FailedWrites() const;

  // One transaction over the writes made while it lives; batches may nest, the outermost commits. When one of its
  // writes fails, the rest are skipped and all of them rolled back.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Called after every write has reached SQLite (staged in a batch, or stored): a test kills its process there to
  // see that what a batch holds is saved whole or not at all. None by default; one for the whole process.
  static void SetWriteObserver(std::function<void(std::string_view key)> observer);

  struct Connection;  // SQLite handles; defined where sqlite3.h is included

 private:
  explicit KeyValueStore(std::unique_ptr<Connection> connection);

  // Even reads may replace the connection, when they find the file damaged; the pointer stays
  // const, the connection behind it does not.
  std::unique_ptr<Connection> connection_;
};

}  // namespace engine
