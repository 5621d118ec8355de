// The shipped interface at window sizes from 300 x 400 to 2560 x 1440, portrait and landscape: in play, with the
// toast and the countdown up, and on both result screens, no two pieces overlap and none leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/common/interface_layout.h"
#include "app/common/level_run.h"
#include "engine/platform/log.h"
#include "engine/render/text_label.h"
#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/ui/pause_panel.h"
#include "tests/support/content_root.h"

namespace app {
namespace {

using testing_support::ContentRoot;

class InterfaceLayout : public ::testing::TestWithParam<glm::vec2> {
 protected:
  void SetUp() override { engine::SetLogThreshold(engine::LogLevel::Error); }
  void TearDown() override { engine::SetLogThreshold(engine::LogLevel::Info); }

  LevelRunOptions Options(bool solution) const {
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = 1;
    options.solution = solution;
    options.session.screen = GetParam();
    return options;
  }

  // The pieces shown now, which must include `expected`, and no problem among them.
  void Check(LevelRun& run, const std::vector<std::string>& expected, const char* when) {
    SCOPED_TRACE(when);
    const auto pieces = ShownInterfacePieces(run.session().world());
    for (const std::string& name : expected) {
      EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.name == name; }))
          << name << " is not shown: " << DescribeLayout(pieces, GetParam());
    }
    const auto problems = LayoutProblems(pieces, GetParam());
    EXPECT_TRUE(problems.empty()) << DescribeLayout(pieces, GetParam());
  }
  static void Emit(game::CTEventType type) { game::EventManager::Instance()->Emit(type, {}); }
};

TEST_P(InterfaceLayout, InPlayAndOnTheWinScreen) {
  LevelRun run(Options(true));
  ASSERT_TRUE(run.Boot()) << run.result().error;
  for (int i = 0; i < 30; ++i) run.Frame();
  while (!run.failed() && game::Game::Instance()->gameStatus != game::GameStatus::GAMING) run.Frame();
  Emit(game::CTEventType::OUT_OF_INK);
  Emit(game::CTEventType::OPEN_COUNT_DOWN);
  for (int i = 0; i < 30; ++i) run.Frame();
  Check(run, {"RefreshButton", "pencil_bg", "user", "Toast", "CountDown"}, "in play, with the toast and countdown");
  Emit(game::CTEventType::STOP_COUNT_DOWN);

  ASSERT_TRUE(run.RunUntilSettled().won);
  for (int i = 0; i < 180; ++i) run.Frame();  // the entrance plays for 1.9 s
  Check(run, {"TopImage", "Flag", "BallBgImage", "StarBgImage", "PrizeBgImage", "OneButton", "ImageLevel", "user"},
        "on the win screen");
}

TEST_P(InterfaceLayout, OnTheLossScreen) {
  LevelRun run(Options(false));
  ASSERT_TRUE(run.Boot()) << run.result().error;
  for (int i = 0; i < 10; ++i) run.Frame();
  Check(run, {"RefreshButton", "pencil_bg", "user", "ImageLevel", "Guide"}, "before the first stroke");
  game::Game& game = *game::Game::Instance();
  game.gameStatus = game::GameStatus::GAMING;
  game.SetGameStatus(game::GameStatus::READY_SETTLE);
  for (int i = 0; i < 150; ++i) run.Frame();
  ASSERT_EQ(game.gameStatus, game::GameStatus::SETTLE);
  Check(run, {"TopImage", "Flag", "TryImage", "AgainButton", "ImageLevel", "user"}, "on the loss screen");
}

// Every shipped level's course labels at the sizes players meet (a portrait phone at 1x and 3x, a laptop, a
// small window): before the first stroke, and with each count as wide as it gets (every goal box over its
// pass mark, every tube counter at the level's balls), none leaves the screen or lies on the interface.
class CourseLabelLayout : public ::testing::TestWithParam<glm::vec2> {};

TEST_P(CourseLabelLayout, EveryLevelsLabelsStayOnTheScreenAndOffTheInterface) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  std::vector<int> levels;
  {
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    levels = game::GameLaunch::Instance()->ValidLevelIds;
    run.session().Quit();
  }
  for (const int number : levels) {
    SCOPED_TRACE("level " + std::to_string(number));
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = number;
    options.session.screen = GetParam();
    LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    game::PausePanel::Attach(run.session().world(), true);  // its button, as the window shows it
    for (int i = 0; i < 60; ++i) run.Frame();
    auto check = [&](const char* when) {
      const auto pieces = ShownInterfacePieces(run.session().world());
      EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.courseLabel; }))
          << when << ": no course label is shown: " << DescribeLayout(pieces, GetParam());
      EXPECT_TRUE(LayoutProblems(pieces, GetParam()).empty()) << when << ": " << DescribeLayout(pieces, GetParam());
    };
    check("before the first stroke");
    const int balls = game::Game::Instance()->level->GetComponent<game::Level>()->InitBallNumber;
    const std::string wide = std::to_string(balls * 2) + " / " + std::to_string(balls);
    std::function<void(engine::SceneObject&)> widen = [&](engine::SceneObject& object) {
      if (auto* label = object.GetComponent<engine::TextLabel>(); label && object.name() == "NumText")
        label->text = label->text.find('/') != std::string::npos ? wide : std::to_string(balls);
      for (const auto& child : object.children()) widen(*child);
    };
    widen(*game::Game::Instance()->level);
    run.Frame();
    check("with the widest counts");
    run.session().Quit();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CourseLabelLayout,
                         ::testing::Values(glm::vec2(540, 960), glm::vec2(1170, 2532), glm::vec2(1280, 720),
                                           glm::vec2(300, 400)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceLayout,
                         ::testing::Values(glm::vec2(300, 400), glm::vec2(400, 300), glm::vec2(540, 960),
                                           glm::vec2(1080, 2340), glm::vec2(1280, 720), glm::vec2(2560, 1440)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace app
