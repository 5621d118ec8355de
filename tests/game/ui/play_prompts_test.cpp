#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/sphere_impostor.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/course_plane_depth.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/pooled_ball.h"
#include "game/ui/board_target.h"
#include "game/ui/rescue_prompt.h"
#include "tests/support/content_root.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// Level 1 of the shipped content, in play, with one ball of its own set down at rest on the course and nothing
// more to release: the advance check arms the countdown.
class RescuePromptTest : public testing_support::HeadlessGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Boot({.level = 1}));
    Frames(3);
    prompt = world().FindObjectOfType<RescuePrompt>();
    ASSERT_NE(prompt, nullptr);
    engine::SceneObject* object = game().CloneBall();
    ASSERT_NE(object, nullptr);
    object->transform().SetPosition({30.0f, 30.0f, kCoursePlaneDepth});  // away from everything, kinematic: at rest
    object->SetActive(true);
    ball = object;
    data().remainBallNumber = 0;
    data().passBallNumber = 0;
    game().gameStatus = GameStatus::GAMING;
  }
  float Radius() { return ball->GetComponent<engine::SphereImpostor>()->radius; }

  Game& game() { return *Game::Instance(); }
  DataManager& data() { return *DataManager::Instance(); }

  RescuePrompt* prompt = nullptr;
  engine::SceneObject* ball = nullptr;
};

TEST_F(RescuePromptTest, ShowsFromTheArmingPulsesTheBallsAndHidesWhenCalledOff) {
  const float resting = Radius();
  Frames(2);
  EXPECT_FALSE(prompt->shown()) << "nothing armed yet";
  game().IsCanEnterSmallLevel();
  ASSERT_TRUE(game().isTriggerCountDown);
  Frames(1);
  EXPECT_TRUE(prompt->shown()) << "shown at once, not when the beats start 4 s later";
  float largest = resting;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    largest = std::max(largest, Radius());
  }
  EXPECT_GT(largest, resting * 1.1f) << "the resting ball pulses";

  game().ReArmRestCheck();  // ink spent, a ball counted
  Frames(1);
  EXPECT_FALSE(prompt->shown());
  EXPECT_FLOAT_EQ(Radius(), resting);
}

TEST_F(RescuePromptTest, TheCheckButtonEndsTheWaitAtOnce) {
  game().IsCanEnterSmallLevel();
  Frames(1);
  ASSERT_TRUE(prompt->shown());
  prompt->skip->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(game().gameStatus, GameStatus::READY_SETTLE) << "the last board settles, as at the countdown's end";
  Frames(1);
  EXPECT_FALSE(prompt->shown());
  Frames(70);
  EXPECT_EQ(game().gameStatus, GameStatus::SETTLE);
}

// Every multi-board level, loaded: its first board already says what it must pass on and the pass mark, and the
// figure is the fewest balls that the doors of the boards after it can still turn into the mark.
class BoardTargetLine : public testing_support::HeadlessGame {};

TEST_F(BoardTargetLine, FromTheFirstBoardSaysWhatToPassOnAndTheMark) {
  for (int level = 1;
       std::filesystem::exists(testing_support::ContentRoot() / "Maps" / ("level" + std::to_string(level) + ".json"));
       ++level) {
    ASSERT_NO_FATAL_FAILURE(Boot({.level = level}));
    Frames(3);
    const DataManager& data = *DataManager::Instance();
    if (data.smallLvNumber < 2) continue;
    SCOPED_TRACE(level);
    const Game& game = *Game::Instance();
    const int passOn = game.BallsToPassOn(0);
    const long long needed = data.passBallNumber;
    EXPECT_GE(game.MostBallsFrom(passOn, 1), needed);
    if (passOn > 0) {
      EXPECT_LT(game.MostBallsFrom(passOn - 1, 1), needed);
    }
    const auto* target = world().FindObjectOfType<BoardTarget>();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->line->activeSelf());
    EXPECT_EQ(target->line->GetComponent<engine::ui::Text>()->text,
              BoardTarget::Describe(0, data.smallLvNumber, passOn, data.passBallNumber));
  }
  EXPECT_EQ(BoardTarget::Describe(0, 3, 15, 45), "Board 1/3 \u2022 pass on 15 \u2022 45 at the end");
  EXPECT_EQ(BoardTarget::Describe(2, 3, 0, 45), "Board 3/3 \u2022 need 45 in the box");
  EXPECT_EQ(BoardTarget::Describe(0, 1, 0, 30), "") << "a single board says it with its goal box";
}

}  // namespace
}  // namespace game
