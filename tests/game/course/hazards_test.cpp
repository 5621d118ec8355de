#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/core/course_plane_depth.h"
#include "game/course/ball_stream.h"
#include "game/course/fire.h"
#include "game/course/squash.h"
#include "game/course/sway.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;

constexpr float kPlane = kCoursePlaneDepth;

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
  ASSERT_EQ(sway.boardList.size(), static_cast<std::size_t>(kBoards));

  world.Frame(engine::kReferenceFrame);
  for (int i = 0; i < kBoards; ++i) {
    const glm::vec3 p = chain.children()[static_cast<std::size_t>(i)]->transform().position();
    const float k = std::max(0.0f, 1.0f - 0.02f * static_cast<float>(i));
    EXPECT_NEAR(p.x, 1.0f * k, 1e-5f) << "board " << i;
    EXPECT_NEAR(p.z, 2.0f * k, 1e-5f) << "board " << i;
    EXPECT_FLOAT_EQ(p.y, 0.1f * static_cast<float>(i)) << "board " << i;
  }
  // Board 1 closes 98 % of what is left of its gap each frame.
  world.Frame(engine::kReferenceFrame);
  EXPECT_NEAR(chain.children()[1]->transform().position().x, 0.98f + 0.02f * 0.98f, 1e-5f);
  for (int i = 0; i < 100; ++i) world.Frame(engine::kReferenceFrame);
  for (int i = 50; i < kBoards; ++i)
    EXPECT_EQ(chain.children()[static_cast<std::size_t>(i)]->transform().position().x, 0.0f) << "board " << i;
}

// Fire takes out the balls its particles hit, and only balls.
class FireHazard : public CourseSession {
 protected:
  struct Probe : Fire {
    using Fire::OnParticleCollision;
  };
};

TEST_F(FireHazard, ItsParticlesRetireTheBallsTheyHit) {
  Load(4);
  Probe& fire = world().CreateObject("Fire").AddComponent<Probe>();
  Ball& ball = Launch({0, 0, kPlane});
  engine::SceneObject& crate = world().CreateObject("crate");
  fire.OnParticleCollision(crate);
  EXPECT_TRUE(crate.activeSelf());
  fire.OnParticleCollision(ball.object());
  EXPECT_FALSE(ball.object().activeSelf());
  EXPECT_TRUE(InPool(ball.object()));
  fire.OnParticleCollision(ball.object());  // a pooled ball hit again is pooled once
  EXPECT_TRUE(InPool(ball.object()));
}

// The practice board's stream: a ball every interval, spread along x, reusing the fallen and then the oldest.
class BallStreamTest : public CourseSession {};

TEST_F(BallStreamTest, PoursReusesAndKeepsToItsCap) {
  Load(4);
  engine::SceneObject& source = world().CreateObject("Stream");
  source.transform().SetPosition({0, 3, kPlane});
  BallStream& stream = source.AddComponent<BallStream>();
  stream.ball = session->resources().Load<engine::Template>("Characters/Ball");
  ASSERT_NE(stream.ball, nullptr);
  stream.interval = 0.1f;
  stream.spread = 0.5f;
  stream.maxBalls = 3;
  stream.floorY = -100.0f;
  const auto poured = [&] {
    std::vector<engine::SceneObject*> balls;
    for (engine::RigidBody* body : world().FindObjectsOfType<engine::RigidBody>()) {
      if (body->object().name() == stream.ball->name()) balls.push_back(&body->object());
    }
    return balls;
  };
  Frame(0.01f);
  ASSERT_EQ(poured().size(), 1u) << "the first ball comes at once";
  Run(0.2f, 0.01f);
  EXPECT_EQ(poured().size(), 3u);
  for (engine::SceneObject* ball : poured()) EXPECT_LE(std::abs(ball->transform().position().x), 0.5f);
  Run(0.5f, 0.01f);
  EXPECT_EQ(poured().size(), 3u) << "at its cap the oldest ball is poured again";
  stream.floorY = 10.0f;  // every ball is now below the floor: each is reused where it is
  Run(0.3f, 0.01f);
  EXPECT_EQ(poured().size(), 3u);
}

// The squash every arrival gives: down to `squashed` after a pause, back to `rest` after another, then done.
TEST(Squash, TweensTheScaleDownAndBackAndDiesWithItsTarget) {
  engine::World world;
  engine::SceneObject& tube = world.CreateObject("tube");
  engine::Sequence squash = Squash(tube.transform(), glm::vec3(0.5f), glm::vec3(1.0f), 0.01f);
  const auto at = [&](double seconds) {
    while (world.time().time + 1e-9 < seconds) world.Frame(0.005f);
    return tube.transform().localScale().x;
  };
  EXPECT_FLOAT_EQ(at(0.01), 1.0f);
  EXPECT_NEAR(at(0.035), 0.75f, 0.03f);
  EXPECT_NEAR(at(0.06), 0.5f, 0.01f);
  EXPECT_NEAR(at(0.12), 1.0f, 0.01f);
  EXPECT_FALSE(squash.IsActive());

  engine::SceneObject& doomed = world.CreateObject("doomed");
  engine::Sequence orphan = Squash(doomed.transform(), glm::vec3(0.5f), glm::vec3(1.0f));
  world.Destroy(doomed);
  at(world.time().time + 0.2);  // the tweens find no target and stop with it
  EXPECT_FALSE(orphan.IsActive());
}

}  // namespace
}  // namespace game
