#pragma once

#include "engine/platform/key_value_store.h"
#include "game/core/scene_singleton.h"

namespace game {

// The player's progress in the key-value store: four integers, each write reaching the store at once.
//   "GOLD" (absent: 0), "LEVELID" (1), "LASTLEVELID" (-1), "NOPASSLEVELID" (-1)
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

  // Progress written while the batch lives is saved as one: a kill leaves the old values or all the new ones.
  static engine::KeyValueStore::Batch BeginBatch();
};

}  // namespace game
