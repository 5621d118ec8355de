#pragma once
// A level asset's parameters, on its root.

#include <string>

#include "engine/time/fixed_stepper.h"
#include "game/core/base_behaviour.h"
#include "game/game/cfg.h"

namespace game {

// The parameters of one level asset, on its root.
class Level : public BaseBehaviour {
 public:
  // The resource path of level `number`'s asset, "Maps/level<number>"; its file is that path + ".json" under the
  // content root.
  static std::string AssetPath(int number) { return "Maps/level" + std::to_string(number); }
  // The asset number a level made in the editor plays under (its text supplied to the loader, not a file): beyond
  // any designed level, so it never meets their files or progress.
  static constexpr int kMadeLevelNumber = 999'999;

  // What a level file may set, both ends included; anything else is refused when the level loads. Wide enough for
  // any playable level, narrow enough that a level always starts and ends.
  struct Limits {
    int min;
    int max;
  };
  static constexpr Limits kBallLimits{0, 2000};    // InitBallNumber: none on a race track
  static constexpr Limits kPassLimits{0, 10000};   // passBallNumber: 0 is won whatever happens; doors multiply
  static constexpr Limits kSubLevelLimits{1, 20};  // smallLvNumber
  static constexpr Limits kInkLimits{1, 100};      // Pencil_Draw_Max_Len
  static constexpr float kMinInterval = engine::kFixedStep;  // downTimeInterval: one fixed step ...
  static constexpr float kMaxInterval = 5.0f;                // ... to a few seconds
  // How far, in x and in y, a solution's stroke may reach from its board's camera target: beyond what any screen
  // shows around it (game/game/level_check.h holds the rules about a level as a whole).
  static constexpr float kStrokeReach = 8.0f;

  int InitBallNumber = 50;                                          // balls released in the first sub-level
  int passBallNumber = 50;                                          // balls the goal box must count to pass
  int smallLvNumber = 1;                                            // sub-levels
  int Pencil_Draw_Max_Len = static_cast<int>(Cfg::Pencil_Max_Len);  // ink of every sub-level, in units of stroke length
  float downTimeInterval = 0.15f;                                   // seconds between release batches
};

}  // namespace game
