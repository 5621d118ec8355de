#include "game/game/save_manager.h"

#include "game/core/game_platform.h"

namespace game {
namespace {

constexpr const char* kGold = "GOLD";
constexpr const char* kLevelId = "LEVELID";
constexpr const char* kLastLevelId = "LASTLEVELID";
constexpr const char* kNoPassLevelId = "NOPASSLEVELID";

engine::KeyValueStore& Store(engine::World& world) { return *GamePlatform::Of(world).store; }

}  // namespace

void SaveManager::WriteGold(int gold) { Store(world()).SetInt(kGold, gold); }
void SaveManager::WriteLevelId(int LevelId) { Store(world()).SetInt(kLevelId, LevelId); }
void SaveManager::WriteLastLevelId(int LevelId) { Store(world()).SetInt(kLastLevelId, LevelId); }
void SaveManager::WriteNoPassLevelId(int LevelId) { Store(world()).SetInt(kNoPassLevelId, LevelId); }

int SaveManager::GetGold() { return Store(world()).GetInt(kGold, 0); }
int SaveManager::GetLevelId() { return Store(world()).GetInt(kLevelId, 1); }
int SaveManager::GetLastLevelId() { return Store(world()).GetInt(kLastLevelId, -1); }
int SaveManager::GetNoPassLevelId() { return Store(world()).GetInt(kNoPassLevelId, -1); }

}  // namespace game
