#pragma once
// Integers under text keys, kept in an SQLite file so that settings and progress outlive the game.
//
//   Open(file[, busyWait])      store in `file`; a damaged file, or one that cannot be written, is moved aside and
//                               what of it still reads goes into a fresh one; an unusable place means memory only;
//                               a file another process holds is waited for (busyWait, then once more) first
//   OpenInMemory()              store that lives as long as the object (tests, fallback)
//   IsPersistent()              false when values will be lost at exit
//
//   GetInt(key, defaultValue)   stored value, or `defaultValue` when absent or unreadable
//   GetInt(key, defaultValue, range)  the same, and `defaultValue` for a stored value outside `range`
//   SetInt(key, value)          store, replacing any earlier value
//   HasKey(key)
//   DeleteKey(key)
//   Batch batch(store)          writes until it ends commit as one: a kill leaves all of them or none, and an
//                               exception through it leaves none; reads in it see what no other process can change
//                               before it commits, so a read-modify-write in one is an increment
//   FailedWrites()              writes (and batches) that did not reach the store since it was opened
//   TakeTrouble()               what the player should hear about the store, once for each kind
//
// The store keeps a copy of every value it has read or written. A file found damaged, deleted, replaced or no
// longer writable while the game runs is handled as at open, and the fresh file receives that copy: what the game
// holds is never lost with the file. Nothing here throws or stops the game: failures are logged with the prefix
// "store: " and the call falls back to the last value known, or the default.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// What went wrong with a store that the player should be told, from the least to the most serious.
enum class StoreTrouble {
  None,
  Replaced,     // the file was damaged, deleted or not writable: it was set aside (if there) and a fresh one written
  WriteFailed,  // a write did not land (a full disk, a file held by another program): the stored value stayed
  MemoryOnly,   // nothing can be written where the store belongs: values last until the process ends
};

// Stored values that lie outside [min, max] are damaged and read as the default.
struct IntRange {
  int min;
  int max;
};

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
  int GetInt(std::string_view key, int defaultValue, IntRange range) const;
  // False, after logging why, when the value was not stored (inside a batch: when it could not be staged).
  bool SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  int FailedWrites() const;
  // The most serious trouble not yet taken; each kind is given once for the life of the store.
  StoreTrouble TakeTrouble();

  // One transaction over the writes made while it lives; batches may nest, the outermost commits. When one of its
  // writes fails, or an exception leaves any of the nested batches, the rest are skipped and all rolled back.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
    int exceptionsAtStart_;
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
