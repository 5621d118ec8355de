/*
 * Follows a ball through the booted game: its trails as child objects, its motion held to the
 * course plane, and the clearing that lets one ball be used again. Each test starts on level 1,
 * takes its ball from Launch and steps time with Frame, because movement and trail removal show
 * only once a frame has run.
 */
#include <gtest/gtest.h>

#include "game/core/course_plane_depth.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;

constexpr float kPlane = kCoursePlaneDepth;

class BallTest : public CourseSession {
 protected:
  void SetUp() override { Load(1); }
};

TEST_F(BallTest, TrailsAreChildrenThatOneDestroyTrailRemovesAll) {
  Ball& ball = Launch({5, 0, kPlane});  // the launch gives it its first trail
  ball.AddTrail();
  ASSERT_EQ(ball.object().childCount(), 2u);
  for (const auto& trail : ball.object().children()) {
    EXPECT_EQ(trail->name(), "Trail");
    EXPECT_EQ(trail->transform().localPosition(), glm::vec3(0.0f));
  }
  ball.DestroyTrail();
  EXPECT_EQ(ball.object().childCount(), 2u);  // at the end of the frame
  Frame();
  EXPECT_EQ(ball.object().childCount(), 0u);
  // With no trails left, a second call must leave the ball itself untouched.
  ball.DestroyTrail();
  Frame();
  EXPECT_TRUE(ball.object().activeSelf());
}

TEST_F(BallTest, MovesOnlyInTheCoursePlane) {
  Ball& ball = Launch({5, 0, kPlane}, {1, 2, 3});
  for (int i = 0; i < 10; ++i) {
    // Set anew before each frame, so every step has a depth speed of 4 to cancel, not just the
    // first.
    ball.GetRigidbody()->SetVelocity({1, 2, 4});
    Frame();
    EXPECT_EQ(ball.GetRigidbody()->velocity().z, 0.0f);
    EXPECT_EQ(ball.transform().position().z, kPlane);
  }
  // Ten steps of 0.02 s at x speed 1 cover about 0.2, so 5.1 is passed only if motion within the
  // plane survives.
  EXPECT_GT(ball.transform().position().x, 5.1f);
}

TEST_F(BallTest, ReSetReadiesAReusedBallAndLeavesItWhereItIs) {
  Ball& ball = Launch({5, 1, kPlane}, {1, 0, 0});
  ball.IsSub = ball.IsPortaling = ball.IsEnterBox = ball.IsExitBox = true;
  ball.DoorIdList = {3, 4};
  Frame();
  const glm::vec3 at = ball.transform().position();

  ball.ReSet();
  EXPECT_FALSE(ball.IsSub || ball.IsPortaling || ball.IsEnterBox || ball.IsExitBox);
  EXPECT_TRUE(ball.DoorIdList.empty());
  EXPECT_TRUE(ball.GetRigidbody()->isKinematic);
  EXPECT_TRUE(ball.object().activeSelf());
  EXPECT_EQ(ball.transform().position(), at);
  Frame();
  EXPECT_EQ(ball.object().childCount(), 0u);
  EXPECT_EQ(ball.transform().position(), at);  // frozen where it was

  // Retired with its marks, it comes back from the pool cleared, frozen and still inactive.
  ball.IsEnterBox = true;
  ball.DoorIdList = {7};
  game().RetireBall(ball.object());
  Frame();
  EXPECT_TRUE(game().balls.empty());
  engine::SceneObject* reused = game().CloneBall();
  // The pool hands back the same object, so `ball` stays a valid way to inspect it below.
  ASSERT_EQ(reused, &ball.object());
  EXPECT_FALSE(reused->activeSelf());
  EXPECT_FALSE(ball.IsEnterBox);
  EXPECT_TRUE(ball.DoorIdList.empty());
  EXPECT_TRUE(ball.GetRigidbody()->isKinematic);
  EXPECT_TRUE(game().pools.empty());
  EXPECT_EQ(game().balls.size(), 1u);
  // Reuse puts the ball back in `balls` without counting as a creation.
  EXPECT_EQ(game().ballsCreated(), 1);
}

}  // namespace
}  // namespace game
