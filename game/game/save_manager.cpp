#include "game/game/save_manager.h"

#include "game/core/game_platform.h"

namespace game {
namespace {

constexpr const char* kGold = "GOLD";
constexpr const char* kLevelId = "LEVELID";
constexpr const char* kLastLevelId = "LASTLEVELID";
constexpr const char* kNoPassLevelId = "NOPASSLEVELID";

engine::KeyValueStore& Store() { return *GamePlatform::Current().store; }

}  // namespace

void SaveManager::WriteGold(int gold) { Store().SetInt(kGold, gold); }
void SaveManager::WriteLevelId(int LevelId) { Store().SetInt(kLevelId, LevelId); }
void SaveManager::WriteLastLevelId(int LevelId) { Store().SetInt(kLastLevelId, LevelId); }
void SaveManager::WriteNoPassLevelId(int LevelId) { Store().SetInt(kNoPassLevelId, LevelId); }

engine::KeyValueStore::Batch SaveManager::BeginBatch() { return engine::KeyValueStore::Batch(Store()); }

int SaveManager::GetGold() { return Store().GetInt(kGold, 0); }
int SaveManager::GetLevelId() { return Store().GetInt(kLevelId, 1); }
int SaveManager::GetLastLevelId() { return Store().GetInt(kLastLevelId, -1); }
int SaveManager::GetNoPassLevelId() { return Store().GetInt(kNoPassLevelId, -1); }

}  // namespace game
