/*
 * Checks that a level's boards, camera targets and exit tubes fit together, and that a solution's
 * strokes stay near the board they name. Each case builds a small level in a world of its own and
 * asks for a refusal text, where empty means accepted. Refusals are matched by a fragment, so the
 * rest of the wording may change.
 */
#include "game/game/level_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/core/game_platform.h"
#include "game/game/level.h"

namespace game {
namespace {

// A level as its asset lays it out: the Level on the root, camera targets under "Waypoints" one board apart, the
// exit tubes wherever the course puts them.
struct LevelShape {
  int boards = 1;
  int balls = 50;
  int targets = 3;
  std::vector<int> tubes{0};
};

// Only what the checks look at is built. Targets stand 6 apart on x, so board i is centred at x =
// 6i, and the stroke cases below rely on that spacing.
engine::SceneObject& Build(engine::World& world, const LevelShape& shape) {
  engine::SceneObject& root = world.CreateObject("level");
  Level& level = root.AddComponent<Level>();
  level.smallLvNumber = shape.boards;
  level.InitBallNumber = shape.balls;
  engine::SceneObject& waypoints = world.CreateObject("Waypoints", &root);
  for (int i = 0; i < shape.targets; ++i)
    world.CreateObject("Waypoint_" + std::to_string(i), &waypoints).transform().SetPosition({6.0f * i, 0.0f, 0.0f});
  engine::SceneObject& course = world.CreateObject("Course", &root);
  for (const int tube : shape.tubes) world.CreateObject("ExitTube_" + std::to_string(tube), &course);
  return root;
}

TEST(LevelCheck, EveryBoardHasItsCameraTargetAndTubeAndNoTubeIsBeyondThem) {
  // Each refused level breaks one rule and keeps the others, so the fragment identifies the rule.
  // Tube names count from 0 but this message counts boards from 1: with only ExitTube_0 on two
  // boards, the missing one is board 2. Tube order and spare camera targets do not matter.
  const struct {
    const char* what;
    LevelShape shape;
    int cameras;
    const char* refusal;  // "" when the level is whole
  } cases[] = {
      {"one board", {}, 3, ""},
      {"three boards, each with its tube", {3, 50, 3, {2, 0, 1}}, 3, ""},
      {"the race: no balls, so no tube", {1, 0, 3, {}}, 3, ""},
      {"more boards than the scene's cameras", {4, 50, 4, {0, 1, 2, 3}}, 3, "smallLvNumber 4: expected at most 3"},
      {"a board without a camera target", {2, 50, 1, {0, 1}}, 3, "camera target under \"Waypoints\""},
      {"a board without its tube", {2, 50, 3, {0}}, 3, "there is none for board 2"},
      {"a tube for a board that never comes", {1, 50, 3, {0, 1}}, 3, "\"ExitTube_1\" is a board beyond them"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world;
    world.services().Emplace<GamePlatform>();
    const std::string refusal = LevelShapeRefusal(Build(world, c.shape), c.cameras);
    if (*c.refusal == '\0')
      EXPECT_EQ(refusal, "");
    else
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
}

TEST(LevelCheck, ASolutionsStrokesLieOnTheirOwnBoards) {
  const struct {
    const char* what;
    // Starts with the board index, counted from 0, and ends with points in level coordinates.
    // Board 1 is centred at x = 6, so x = 14 is just within the reach of 8 and 14.1 is beyond it.
    SolutionStroke stroke;
    const char* refusal;
  } cases[] = {
      {"on the second board, at its reach", {1, 0.0, {{6.0f - Level::kStrokeReach, 1.0f}, {14.0f, -8.0f}}}, ""},
      {"off the second board", {1, 0.0, {{6.0f, 0.0f}, {14.1f, 0.0f}}}, "not (14.1, 0)"},
      {"far out", {0, 0.0, {{0.0f, 0.0f}, {100000.0f, 1.0f}}}, "points within 8"},
      {"on a board the level does not have", {2, 0.0, {{12.0f, 0.0f}, {13.0f, 0.0f}}}, "not on board 2"},
      {"on a board before the first", {-1, 0.0, {{0.0f, 0.0f}, {1.0f, 0.0f}}}, "not on board -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world;
    world.services().Emplace<GamePlatform>();
    // Two boards but three targets: a stroke on index 2 is refused although a target stands at x =
    // 12, because the board count decides.
    const std::string refusal = SolutionRefusal(Build(world, {2, 50, 3, {0, 1}}), {c.stroke});
    if (*c.refusal == '\0')
      EXPECT_EQ(refusal, "");
    else
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace game
