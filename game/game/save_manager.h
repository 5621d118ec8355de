#pragma once
// Saved progress: four integers in the key-value store.

#include <climits>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/key_value_store.h"
#include "game/core/scene_singleton.h"

namespace game {

// The player's progress in the key-value store: four integers, each write reaching the store at once.
//   "GOLD" (absent: 0), "LEVELID" (1), "LASTLEVELID" (-1), "NOPASSLEVELID" (-1)
// A stored level number that names no level is damaged: it reads as its key's default (LEVELID below 1 as 1,
// a LASTLEVELID or NOPASSLEVELID that is no valid level id as -1), with one warning per key and run; the store
// keeps it until the game writes the key again. Negative gold is damaged too, and reads as 0.
//
// Gold changes only by increments read and written under the store's write lock (AddGold, SpendGold): another
// game on the same data folder may have paid or spent since this one last read it, and a total written from a
// stale read would undo that.
class SaveManager : public SceneSingleton<SaveManager> {
 public:
  static constexpr engine::IntRange kGoldRange{0, INT_MAX};

  void WriteGold(int gold);
  // Adds `amount` (negative: takes it away) to the stored gold, held within kGoldRange; false when not saved.
  bool AddGold(int amount);
  // Takes `price` from the stored gold when it holds that much; false (and nothing written) when it does not. A
  // write that fails shows in the store's FailedWrites.
  bool SpendGold(int price);
  void WriteLevelId(int LevelId);
  void WriteLastLevelId(int LevelId);
  void WriteNoPassLevelId(int LevelId);
  int GetGold();
  int GetLevelId();
  int GetLastLevelId();
  int GetNoPassLevelId();

  // Progress written while one lives is saved as one: a kill leaves the old values or all the new ones.
  class Batch {
   public:
    explicit Batch(SaveManager* save);  // null: there is nothing to save
   private:
    std::optional<engine::KeyValueStore::Batch> batch_;
  };

 private:
  int ReadLevelNumber(const char* key, int fallback, bool (SaveManager::*valid)(int) const);
  bool IsProgressLevel(int id) const { return id >= 1; }
  bool IsLevelIdOrNone(int id) const;

  std::set<std::string> reported_;  // keys already warned about in this run
};

}  // namespace game
