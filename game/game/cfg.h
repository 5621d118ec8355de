#pragma once
// Constants of play.

#include <array>
#include <string>
#include <vector>

namespace game {

// Constants of play. Read by the game: LR_Speed (the runner's default sideways speed), Pencil_Max_Len (a level's
// default ink), CountDownTime, ThreeStarInk and TwoStarInk. Forward_Speed, InitCountDownTime, Rank_Reward, mult and
// names are part of the record but read by no behaviour.
struct Cfg {
  static constexpr float Forward_Speed = 400.0f;
  static constexpr float LR_Speed = 40.0f;        // the runner's default sideways speed
  static constexpr float Pencil_Max_Len = 10.0f;  // a level's default ink budget (Level::Pencil_Draw_Max_Len)
  static constexpr float CountDownTime = 4.0f;    // seconds from the balls coming to rest to the countdown
  static constexpr float InitCountDownTime = 10.0f;
  // A board's stars by the share of its ink left: 3 from this much, 2 from the next, 1 with any left.
  static constexpr float ThreeStarInk = 0.667f;
  static constexpr float TwoStarInk = 0.333f;

  std::array<float, 8> Rank_Reward{20, 80, 60, 20, 0, 0, 0, 0};
  std::array<float, 31> mult = MultSteps();  // 1.0 to 4.0 in steps of 0.1

  static const std::vector<std::string> names;

 private:
  static constexpr std::array<float, 31> MultSteps() {
    std::array<float, 31> steps{};
    for (int i = 0; i < 31; ++i) steps[static_cast<std::size_t>(i)] = (10 + i) / 10.0f;
    return steps;
  }
};

}  // namespace game
