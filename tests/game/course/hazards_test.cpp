/*
 * Covers two course elements: a volume that retires balls, and a chain of boards that follows a
 * leader. The first runs in the booted game on level 3, where one physics step is enough for the
 * volume to act. The second needs only a bare world and checks positions frame by frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/course/sway.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;

constexpr float kPlane = -0.18f;

class KillZone : public CourseSession {};

// level3's kill zone is a 1 × 1 volume at (8, 0).
TEST_F(KillZone, TakesBallsOutOfPlayAndLeavesEverythingElse) {
  Load(3);
  Ball& counted = Launch({8, 0, kPlane});
  // The mark and the count are set by hand, standing for a ball that has already been through a
  // goal box.
  counted.IsEnterBox = true;
  data().collectBallNum = 1;
  engine::SceneObject& crate = world().CreateObject("crate");
  // The crate spans x 8.25 to 8.35, well inside the volume, so it is spared for not being a ball
  // and not for missing the trigger.
  crate.transform().SetPosition({8.3f, 0, kPlane});
  crate.AddComponent<engine::RigidBody>();
  crate.AddComponent<engine::BoxCollider>().size = glm::vec3(0.1f);
  Frame();
  EXPECT_FALSE(counted.object().activeSelf());
  EXPECT_TRUE(InPool(counted.object()));
  EXPECT_EQ(data().collectBallNum, 1);  // a goal already counted stays counted
  EXPECT_TRUE(game().balls.empty());
  EXPECT_TRUE(crate.activeSelf());
}

TEST(Sway, BoardsTrailTheLeaderWithGrowingLagAndFromTheFiftiethOnStay) {
  engine::World world;
  engine::SceneObject& leader = world.CreateObject("leader");
  leader.transform().SetPosition({1, 7, 2});
  engine::SceneObject& chain = world.CreateObject("chain");
  constexpr int kBoards = 53;
  for (int i = 0; i < kBoards; ++i)
    world.CreateObject("board", &chain).transform().SetPosition({0, 0.1f * static_cast<float>(i), 0});
  Sway& sway = chain.AddComponent<Sway>();
  sway.follow = &leader.transform();
  // The list is complete before any frame has run, so the boards must be children before the
  // component is added.
  ASSERT_EQ(sway.boardList.size(), static_cast<std::size_t>(kBoards));

  world.Frame(1.0f / 60.0f);
  for (int i = 0; i < kBoards; ++i) {
    const glm::vec3 p = chain.children()[static_cast<std::size_t>(i)]->transform().position();
    // The share of the gap closed per frame falls by 0.02 a board: board 0 closes all of it, board
    // 10 closes 0.8, and board 50 onwards none.
    const float k = std::max(0.0f, 1.0f - 0.02f * static_cast<float>(i));
    EXPECT_NEAR(p.x, 1.0f * k, 1e-5f) << "board " << i;
    EXPECT_NEAR(p.z, 2.0f * k, 1e-5f) << "board " << i;
    EXPECT_FLOAT_EQ(p.y, 0.1f * static_cast<float>(i)) << "board " << i;
  }
  // Board 1 closes 98 % of what is left of its gap each frame.
  world.Frame(1.0f / 60.0f);
  // Board 1 stood at 0.98 after the first frame; 98 % of the remaining 0.02 brings it to 0.9996.
  EXPECT_NEAR(chain.children()[1]->transform().position().x, 0.98f + 0.02f * 0.98f, 1e-5f);
  for (int i = 0; i < 100; ++i) world.Frame(1.0f / 60.0f);
  for (int i = 50; i < kBoards; ++i)
    EXPECT_EQ(chain.children()[static_cast<std::size_t>(i)]->transform().position().x, 0.0f) << "board " << i;
}

}  // namespace
}  // namespace game
