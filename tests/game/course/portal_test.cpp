#include "game/course/portal.h"

#include <gtest/gtest.h>

#include "game/core/course_plane_depth.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;

constexpr float kPlane = kCoursePlaneDepth;

// level3: entrance 4 at (0, -4) leads to exit 5 at (2, -6); entrance 8 at (-3, -4) has no exit 9.
class PortalTest : public CourseSession {
 protected:
  void SetUp() override { Load(3); }
};

TEST_F(PortalTest, PullsBallsIntoTheEntranceAndDropsThemAroundTheExit) {
  ASSERT_EQ(game().partals.size(), 3u);
  EXPECT_EQ(game().GetPortal(5), &Part<Portal>("PortalOut"));
  EXPECT_EQ(game().GetPortal(9), nullptr);

  Ball& a = Launch({-0.06f, -4, kPlane}, {0.5f, 0, 0});
  Ball& b = Launch({0.06f, -4, kPlane}, {-0.5f, 0, 0});
  Frame();
  for (Ball* ball : {&a, &b}) {
    EXPECT_TRUE(ball->IsPortaling);
    EXPECT_TRUE(ball->GetRigidbody()->isKinematic);
    EXPECT_EQ(ball->tweenList.size(), 1u);
  }
  Run(0.3f);
  EXPECT_TRUE(a.IsPortaling);
  EXPECT_NEAR(a.transform().position().x, 0.0f, 0.02f);  // nearly at the entrance's centre

  Run(0.1f);
  for (Ball* ball : {&a, &b}) {
    const glm::vec3 p = ball->transform().position();
    EXPECT_FALSE(ball->IsPortaling);
    EXPECT_FALSE(ball->GetRigidbody()->isKinematic);
    EXPECT_LE(std::abs(p.x - 2.0f), 0.3f + 0.05f);
    EXPECT_LE(std::abs(p.y + 6.0f), 0.3f + 0.05f);
    EXPECT_EQ(p.z, kPlane);
    ASSERT_EQ(ball->object().childCount(), 1u);  // the old trail went before the jump, a new one came after
    EXPECT_EQ(ball->object().children()[0]->transform().localPosition(), glm::vec3(0.0f));
  }
  EXPECT_GT(glm::length(a.transform().position() - b.transform().position()), 1e-3f);
}

TEST_F(PortalTest, AnExitPortalLetsBallsBe) {
  Ball& ball = Launch({2, -6, kPlane});
  Frame();
  EXPECT_FALSE(ball.IsPortaling);
  EXPECT_FALSE(ball.GetRigidbody()->isKinematic);
  EXPECT_TRUE(ball.tweenList.empty());
}

// Content that forgets the exit must not leave the ball hanging frozen in the entrance.
TEST_F(PortalTest, WithoutAnExitTheBallRollsOn) {
  Ball& ball = Launch({-3.05f, -4, kPlane}, {0.5f, 0, 0});
  Frame();
  EXPECT_FALSE(ball.IsPortaling);
  EXPECT_FALSE(ball.GetRigidbody()->isKinematic);
  EXPECT_TRUE(ball.tweenList.empty());
  EXPECT_EQ(log.CountContaining("no exit with id 9"), 1);
  Run(0.3f);
  EXPECT_LT(ball.transform().position().y, -4.2f);
  EXPECT_GT(ball.transform().position().x, -3.0f);
  EXPECT_EQ(log.CountContaining("no exit with id 9"), 1);
}

}  // namespace
}  // namespace game
