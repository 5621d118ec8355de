#pragma once
// The player's switches, kept in the store beside the progress keys: 1 on, 0 off, on when never set.

#include "engine/platform/key_value_store.h"

namespace game {

inline constexpr const char* kSound = "SOUND";
inline constexpr const char* kMusic = "MUSIC";
inline constexpr const char* kVibrate = "VIBRATE";

inline bool SettingOn(const engine::KeyValueStore* store, const char* key) {
  return !store || store->GetInt(key, 1) != 0;
}

}  // namespace game
