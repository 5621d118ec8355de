#pragma once
// What the player chose beyond the progress keys: a passed level to play again (a replay never moves "LEVELID",
// "LASTLEVELID" or "NOPASSLEVELID", so the level after it is the player's own progress level), each level's best
// stars, kept under "STARS_<id>", and "FINALE", set by the win that completes the designed levels in the same
// batch as that win and cleared when the player has seen the totals. A world service, made on first use.

#include <string>

#include "engine/platform/key_value_store.h"
#include "engine/scene/world.h"
#include "game/game/level.h"

namespace game {

struct LevelChoice {
  int replayLevelId = 0;  // 0: none; otherwise the passed level being played again
  bool daily = false;     // the replay is today's daily level

  static LevelChoice& Of(engine::World& world) { return world.services().GetOrEmplace<LevelChoice>(); }

  static std::string StarsKey(int levelId) { return "STARS_" + std::to_string(levelId); }
  // A level earns at most 3 stars per sub-level; anything outside that is a damaged value and reads as none.
  static constexpr int kMaxStars = 3 * Level::kSubLevelLimits.max;
  static int BestStars(const engine::KeyValueStore* store, int levelId) {
    const int stars = store ? store->GetInt(StarsKey(levelId), 0) : 0;
    return stars >= 0 && stars <= kMaxStars ? stars : 0;
  }
  static constexpr const char* kFinaleKey = "FINALE";
  static bool FinalePending(const engine::KeyValueStore* store) { return store && store->GetInt(kFinaleKey, 0) == 1; }

  // Keeps the better of the stored and the new rating.
  static void RecordStars(engine::KeyValueStore* store, int levelId, int stars) {
    if (store && stars > BestStars(store, levelId)) store->SetInt(StarsKey(levelId), stars);
  }
};

}  // namespace game
