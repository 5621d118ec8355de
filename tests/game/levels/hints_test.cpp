#include <gtest/gtest.h>

#include <climits>

#include "tests/support/content_root.h"

#include <cstdlib>
#include <filesystem>

#include "app/common/level_run.h"
#include "app/common/solution_fingers.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/hints.h"

namespace app {
namespace {

using testing_support::ContentRoot;

// A level at the point where the player may draw, with nobody at the finger.
struct HintRun {
  explicit HintRun(int level) : run(Options(level)) {
    EXPECT_TRUE(run.Boot()) << run.result().error;
    run.RunFrames(3);  // the level and its interface are in place
    for (int i = 0; i < 600 && !game::Game::Instance()->IsCanDrawLine; ++i) run.Frame();
    EXPECT_TRUE(game::Game::Instance()->IsCanDrawLine);
  }
  static LevelRunOptions Options(int level) {
    engine::SetLogThreshold(engine::LogLevel::Error);
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = level;
    options.session.screen = glm::vec2(540.0f, 960.0f);
    return options;
  }
  engine::World& world() { return run.session().world(); }
  engine::KeyValueStore& store() { return *game::GamePlatform::Of(world()).store; }
  game::Hints& hints() { return *world().FindObjectOfType<game::Hints>(); }
  void Press() {
    world().Find("HintButton")->GetComponent<engine::ui::Button>()->Click();
    run.Frame();
  }
  std::vector<SolutionStroke> Solution() {
    std::string error;
    const int level = game::DataManager::Instance()->realityLevelId;
    auto strokes = ReadSolution(ContentRoot() / "Maps" / ("level" + std::to_string(level) + ".json"), error);
    EXPECT_TRUE(strokes) << error;
    return strokes ? *strokes : std::vector<SolutionStroke>{};
  }

  LevelRun run;
};

// The ghost lies where the solution's own finger goes down and moves along: the same screen points.
TEST(Hints, TheGhostLiesOnTheSolutionsScreenPoints) {
  HintRun game(1);
  game.Press();
  game::HintGhost* ghost = game.hints().ghost();
  ASSERT_NE(ghost, nullptr);
  const std::vector<SolutionStroke> solution = game.Solution();
  ASSERT_FALSE(solution.empty());

  SolutionFingers finger(game.world(), solution, game::GamePlatform::Of(game.world()).screenSize);
  std::vector<engine::FingerEvent> events;
  for (double t = 0.0; t < 60.0 && !finger.finished(); t += 1.0 / 60.0) finger.Collect(t, events);
  ASSERT_FALSE(events.empty());
  ASSERT_EQ(events.front().type, engine::FingerEventType::Down);

  std::vector<glm::vec2> dots;
  for (const auto& child : ghost->object().children())
    if (child->name() == "HintDot") dots.push_back(glm::vec2(child->transform().position()));
  ASSERT_EQ(dots.size(), ghost->dotPoints().size());
  ASSERT_GE(dots.size(), 2u);
  EXPECT_NEAR(glm::distance(dots.front(), events.front().position), 0.0f, 0.01f);
  const glm::vec2 end = events.back().position;  // the finger lifts on the stroke's last point
  EXPECT_NEAR(glm::distance(dots.back(), end), 0.0f, 0.01f);
  // Every dot is on the finger's path: near one of the points it moved through.
  for (const glm::vec2 dot : dots) {
    float nearest = 1e9f;
    for (const auto& event : events) nearest = std::min(nearest, glm::distance(dot, event.position));
    EXPECT_LT(nearest, 6.0f);
  }
  // Nothing of the ghost is a bar.
  EXPECT_EQ(game.world().Find("3DLine"), nullptr);
}

// The first hint of the game is free, the next costs the shop's price; no gold, no hint; a second press in the
// same board shows the rest of its strokes; a stroke begun fades the ghost.
TEST(Hints, TheFirstIsFreeTheNextArePaidAndTheSecondPressShowsTheRest) {
  int level = 0;
  std::size_t strokes = 0;
  {
    HintRun probe(1);
    for (int id : game::GameLaunch::Instance()->ValidLevelIds) {
      std::string error;
      const auto solution = ReadSolution(ContentRoot() / "Maps" / ("level" + std::to_string(id) + ".json"), error);
      const auto first = solution ? std::count_if(solution->begin(), solution->end(),
                                                  [](const SolutionStroke& s) { return s.sublevel == 0; })
                                  : 0;
      if (first >= 2) {
        level = id;
        strokes = static_cast<std::size_t>(first);
        break;
      }
    }
  }
  ASSERT_GT(level, 0) << "no level with two strokes on its first board";
  HintRun game(level);
  const int price = game::Wardrobe::Of(game.world()).catalogue()->hintPrice;
  game::DataManager::Instance()->Gold(price);
  game.Press();
  ASSERT_NE(game.hints().ghost(), nullptr);
  EXPECT_EQ(game.store().GetInt("GOLD", 0), price);  // free
  const auto firstDot = game.hints().ghost()->dotPoints().front();
  const std::vector<SolutionStroke> solution = game.Solution();

  game.Press();  // the rest of the board's strokes, paid for
  EXPECT_EQ(game.store().GetInt("GOLD", 0), 0);
  EXPECT_EQ(game.store().GetInt(game::Hints::kTakenKey, 0), 2);
  game::HintGhost* rest = game.hints().ghost();
  ASSERT_NE(rest, nullptr);
  EXPECT_NE(rest->dotPoints().front(), firstDot);  // another ghost: the strokes may be as long as the first
  EXPECT_EQ(rest->dotPoints().front(), solution[1].points.front());
  EXPECT_EQ(rest->dotPoints().back(), solution[strokes - 1].points.back());

  game.Press();  // shown again, not paid again
  EXPECT_EQ(game.store().GetInt(game::Hints::kTakenKey, 0), 2);

  game.hints().StrokeBegun();
  for (int i = 0; i < 30; ++i) game.run.Frame();
  EXPECT_EQ(game.world().Find("HintGhost"), nullptr);
}

// A count of hints at its top stays there and keeps costing: wrapping round would make every later hint free.
TEST(Hints, ACountAtItsTopStaysPaid) {
  HintRun game(1);
  const int price = game::Wardrobe::Of(game.world()).catalogue()->hintPrice;
  game.store().SetInt(game::Hints::kTakenKey, INT_MAX);
  game::DataManager::Instance()->Gold(price + 1);
  game.Press();
  EXPECT_NE(game.hints().ghost(), nullptr);
  EXPECT_EQ(game.store().GetInt("GOLD", 0), 1);
  EXPECT_EQ(game.store().GetInt(game::Hints::kTakenKey, 0), INT_MAX);
}

// The HUD's gold drops the moment a hint is paid; after a restart (a new interface) the board's hint shows again
// for nothing, its tag says so, and the next one is paid for as before.
TEST(Hints, TheHudFollowsThePaymentAndARestartShowsAPaidHintAgainForFree) {
  HintRun game(1);
  const int price = game::Wardrobe::Of(game.world()).catalogue()->hintPrice;
  game.store().SetInt(game::Hints::kTakenKey, 1);  // the free one is used
  game::DataManager::Instance()->Gold(price + 5);
  game.run.Frame();
  auto hud = [&] { return game.world().Find("GoldText")->GetComponent<engine::ui::Text>()->text; };
  auto tag = [&] { return game.world().Find("Tag")->GetComponent<engine::ui::Text>()->text; };
  EXPECT_EQ(hud(), std::to_string(price + 5));
  game.Press();
  ASSERT_NE(game.hints().ghost(), nullptr);
  EXPECT_EQ(game.store().GetInt("GOLD", 0), 5);
  EXPECT_EQ(hud(), "5");
  EXPECT_EQ(tag(), "FREE");  // level 1's board has one stroke: pressing again shows it again

  game.world().Find("RefreshButton")->GetComponent<engine::ui::Button>()->Click();
  for (int i = 0; i < 600 && !(game.world().FindObjectOfType<game::Hints>() && game::Game::Instance()->IsCanDrawLine);
       ++i)
    game.run.Frame();
  game.run.Frame();
  EXPECT_EQ(tag(), "FREE");
  game.Press();
  EXPECT_NE(game.hints().ghost(), nullptr);
  EXPECT_EQ(game.store().GetInt("GOLD", 0), 5);
  EXPECT_EQ(game.store().GetInt(game::Hints::kTakenKey, 0), 2);
  EXPECT_EQ(hud(), "5");
}

TEST(Hints, WithoutTheGoldNoHintIsShownAndNothingIsSpent) {
  HintRun game(1);
  game.store().SetInt(game::Hints::kTakenKey, 1);  // the free one is used
  game::DataManager::Instance()->Gold(3);
  game.Press();
  EXPECT_EQ(game.hints().ghost(), nullptr);
  EXPECT_EQ(game.store().GetInt("GOLD", 0), 3);
  EXPECT_EQ(game.store().GetInt(game::Hints::kTakenKey, 0), 1);
}

// However long or finely cut its strokes, a ghost stays a ghost's count of dots, its ends where the strokes end; a
// stroke of a real level keeps its dot every 0.09 units.
TEST(Hints, TheGhostsDotsStayFewOnAnyStroke) {
  std::vector<glm::vec2> fine;
  for (int i = 0; i <= 5000; ++i) fine.push_back({i * 0.001f, 0.0f});
  const struct {
    const char* what;
    std::vector<glm::vec2> stroke;
    std::size_t dots;  // 0: at most the cap
  } cases[] = {
      {"a board's stroke", {{0.0f, 0.0f}, {0.95f, 0.0f}}, 11},
      {"a stroke out to x = 100 000", {{0.0f, 0.0f}, {100000.0f, 0.0f}}, 0},
      {"5 000 legs of a thousandth", fine, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HintRun game(1);
    engine::SceneObject& holder = game.world().CreateObject("HintGhost", game.world().Find("Canvas"));
    const game::HintGhost& ghost = holder.AddComponent<game::HintGhost>(std::vector<std::vector<glm::vec2>>{c.stroke});
    if (c.dots > 0) {
      EXPECT_EQ(ghost.dotPoints().size(), c.dots);
    } else {
      EXPECT_LE(ghost.dotPoints().size(), static_cast<std::size_t>(game::HintGhost::kMaxDots));
    }
    EXPECT_EQ(ghost.dotPoints().front(), c.stroke.front());
    EXPECT_EQ(ghost.dotPoints().back(), c.stroke.back());
  }
}

}  // namespace
}  // namespace app
