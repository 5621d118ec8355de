// The shipped interface at window sizes from 300 x 400 to 2560 x 1440, portrait and landscape: in play, with the
// toast and the countdown up, and on both result screens, no two pieces overlap and none leaves the screen. On
// phones (with a notch's and a home bar's insets) every piece keeps inside the safe area and every text is at
// least 12 CSS pixels tall.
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

// A screen in CSS pixels at 1x, so that a text's em height in pixels is its CSS size: desktop windows unchecked
// for text size, phones with the insets of a notched phone (47 px top, 34 px bottom) and 12 px text.
struct Screen {
  glm::vec2 size;
  engine::ui::Insets insets{};
  float smallestText = 0.0f;

  LayoutRules Rules() const { return {size, insets, smallestText}; }
};
constexpr engine::ui::Insets kNotch{47.0f, 34.0f, 0.0f, 0.0f};
constexpr float kPhoneText = 12.0f;
Screen Phone(float width, float height) { return {{width, height}, kNotch, kPhoneText}; }

std::string Name(const Screen& screen) {
  return std::to_string(static_cast<int>(screen.size.x)) + "x" + std::to_string(static_cast<int>(screen.size.y)) +
         (screen.insets.top > 0.0f ? "_notched" : "");
}

class InterfaceLayout : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override { engine::SetLogThreshold(engine::LogLevel::Error); }
  // The threshold is global to the process, so it is put back to Info for the tests that follow.
  void TearDown() override { engine::SetLogThreshold(engine::LogLevel::Info); }

  LevelRunOptions Options(bool solution) const {
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = 1;
    options.solution = solution;
    options.session.screen = GetParam().size;
    options.session.safeInsets = GetParam().insets;
    return options;
  }

  // The pieces shown now, which must include `expected`, and no problem among them.
  void Check(LevelRun& run, const std::vector<std::string>& expected, const char* when) {
    SCOPED_TRACE(when);
    const auto pieces = ShownInterfacePieces(run.session().world());
    for (const std::string& name : expected) {
      EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.name == name; }))
          << name << " is not shown: " << DescribeLayout(pieces, GetParam().Rules());
    }
    const auto problems = LayoutProblems(pieces, GetParam().Rules());
    EXPECT_TRUE(problems.empty()) << DescribeLayout(pieces, GetParam().Rules());
  }
  static void Emit(game::CTEventType type) { game::EventManager::Instance()->Emit(type, {}); }
};

TEST_P(InterfaceLayout, InPlayAndOnTheWinScreen) {
  LevelRun run(Options(true));
  ASSERT_TRUE(run.Boot()) << run.result().error;
  // The loop after these frames also stops on a failed run, instead of waiting for a status that
  // would not come.
  for (int i = 0; i < 30; ++i) run.Frame();
  while (!run.failed() && game::Game::Instance()->gameStatus != game::GameStatus::GAMING) run.Frame();
  Emit(game::CTEventType::OUT_OF_INK);
  Emit(game::CTEventType::OPEN_COUNT_DOWN);
  for (int i = 0; i < 30; ++i) run.Frame();
  Check(run, {"RefreshButton", "pencil_bg", "user", "Toast", "CountDown"}, "in play, with the toast and countdown");
  // The countdown was raised only for the check above; it is stopped before the run plays on to
  // its result.
  Emit(game::CTEventType::STOP_COUNT_DOWN);

  // Fatal on purpose: without a win, the names checked below belong to a screen that was not
  // reached.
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
  // The loss is forced without playing: the status is put to GAMING directly, then SetGameStatus
  // asks for settling with nothing won. The test does not set SETTLE itself; the game has to get
  // there within the 150 frames.
  game.gameStatus = game::GameStatus::GAMING;
  game.SetGameStatus(game::GameStatus::READY_SETTLE);
  for (int i = 0; i < 150; ++i) run.Frame();
  ASSERT_EQ(game.gameStatus, game::GameStatus::SETTLE);
  Check(run, {"TopImage", "Flag", "TryImage", "AgainButton", "ImageLevel", "user"}, "on the loss screen");
}

// Every shipped level's course labels at the sizes players meet (a portrait phone at 1x and 3x, a laptop, a
// small window): before the first stroke, and with each count as wide as it gets (every goal box over its
// pass mark, every tube counter at the level's balls), none leaves the screen or lies on the interface.
class CourseLabelLayout : public ::testing::TestWithParam<Screen> {};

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
    options.session.screen = GetParam().size;
    options.session.safeInsets = GetParam().insets;
    LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    game::PausePanel::Attach(run.session().world(), true);  // its button, as the window shows it
    for (int i = 0; i < 60; ++i) run.Frame();
    auto check = [&](const char* when) {
      const auto pieces = ShownInterfacePieces(run.session().world());
      EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.courseLabel; }))
          << when << ": no course label is shown: " << DescribeLayout(pieces, GetParam().Rules());
      EXPECT_TRUE(LayoutProblems(pieces, GetParam().Rules()).empty())
          << when << ": " << DescribeLayout(pieces, GetParam().Rules());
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
                         ::testing::Values(Screen{{540, 960}}, Screen{{1170, 2532}}, Screen{{1280, 720}},
                                           Screen{{300, 400}}, Phone(390, 844), Phone(360, 640), Phone(540, 960),
                                           Phone(1080, 1920)),
                         [](const auto& info) { return Name(info.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceLayout,
                         ::testing::Values(Screen{{300, 400}}, Screen{{400, 300}}, Screen{{540, 960}},
                                           Screen{{1080, 2340}}, Screen{{1280, 720}}, Screen{{2560, 1440}},
                                           Phone(390, 844), Phone(360, 640), Phone(540, 960), Phone(1080, 1920)),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace app
