/*
 * Keeps gold and three level numbers in the platform's key-value store and holds no copy of them,
 * so each getter reads the store anew. AddGold and SpendGold open a batch before they read, so
 * that the read and the write belong together. Level numbers are read through ReadLevelNumber,
 * which swaps an invalid one for the key's default.
 */
#include "game/game/save_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/core/game_launch.h"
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

bool SaveManager::AddGold(int amount) {
  engine::KeyValueStore& store = Store(world());
  const engine::KeyValueStore::Batch increment(store);
  // Summed as long long so that INT_MAX + 5 cannot overflow before the clamp brings it back to
  // INT_MAX; 30 gold and an amount of -50 end at 0.
  const long long sum = static_cast<long long>(GetGold()) + amount;
  return store.SetInt(kGold, static_cast<int>(std::clamp<long long>(sum, kGoldRange.min, kGoldRange.max)));
}

bool SaveManager::SpendGold(int price) {
  engine::KeyValueStore& store = Store(world());
  const engine::KeyValueStore::Batch spending(store);
  const int gold = GetGold();
  if (price > gold) return false;
  // A negative price counts as 0, so spending cannot add gold: with 100 gold, a price of 30 leaves
  // 70 and -30 leaves 100.
  store.SetInt(kGold, gold - std::max(price, 0));
  return true;
}

SaveManager::Batch::Batch(SaveManager* save) {
  if (save) batch_.emplace(Store(save->world()));
}

int SaveManager::GetGold() { return Store(world()).GetInt(kGold, 0, kGoldRange); }
int SaveManager::GetLevelId() { return ReadLevelNumber(kLevelId, 1, &SaveManager::IsProgressLevel); }
int SaveManager::GetLastLevelId() { return ReadLevelNumber(kLastLevelId, -1, &SaveManager::IsLevelIdOrNone); }
int SaveManager::GetNoPassLevelId() { return ReadLevelNumber(kNoPassLevelId, -1, &SaveManager::IsLevelIdOrNone); }

int SaveManager::ReadLevelNumber(const char* key, int fallback, bool (SaveManager::*valid)(int) const) {
  const int stored = Store(world()).GetInt(key, fallback);
  if ((this->*valid)(stored)) return stored;
  // The insert tests and records the key in one step; the default is returned with or without the
  // warning.
  if (reported_.insert(key).second)
    engine::LogWarning("save: the stored " + std::string(key) + " " + std::to_string(stored) +
                       " names no level; it is read as " + std::to_string(fallback));
  return fallback;
}

bool SaveManager::IsLevelIdOrNone(int id) const {
  if (id == -1) return true;
  // Found, not made: asking for the start-up object must not start a game.
  const GameLaunch* launch = world().FindObjectOfType<GameLaunch>();
  // With no start-up object there is no list of valid ids to search, so any id from 1 up is
  // accepted.
  if (!launch) return id >= 1;
  return std::find(launch->ValidLevelIds.begin(), launch->ValidLevelIds.end(), id) != launch->ValidLevelIds.end();
}

}  // namespace game
