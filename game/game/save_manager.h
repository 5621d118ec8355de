#pragma once
// Saved progress: four integers in the key-value store.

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
// keeps it until the game writes the key again.
class SaveManager : public SceneSingleton<SaveManager> {
 public:
  void WriteGold(int gold);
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
