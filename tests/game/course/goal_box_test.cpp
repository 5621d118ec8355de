#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/text_label.h"
#include "game/core/course_plane_depth.h"
#include "game/course/box.h"
#include "game/course/end.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;
using testing::EventCount;
using testing::kStep;

constexpr float kPlane = kCoursePlaneDepth;

// level3's goal box sits at (-4, 0) with a 2 × 2 volume; its platform can sink from y -0.5 to -0.8.
class GoalBox : public CourseSession {
 protected:
  void SetUp() override {
    Load(3);
    end = &Part<End>("End");
    box = &Part<Box>("Box");
  }
  Ball& Drop(float x, float y = 0.5f) { return Launch({-4.0f + x, y, kPlane}); }
  // Balls made up front, frozen out of the way: a pooled ball put back into the volume it was retired in by the
  // next step would get no new entry from the physics.
  std::vector<Ball*> Park(int count) {
    std::vector<Ball*> parked;
    for (int i = 0; i < count; ++i) parked.push_back(&Launch({30.0f + static_cast<float>(i), 30, kPlane}, {}, true));
    return parked;
  }
  void Enter(Ball& ball, float x, float y = 0.5f) {
    ball.transform().SetPosition({-4.0f + x, y, kPlane});
    ball.GetRigidbody()->isKinematic = false;
    Frame();
  }
  int Effects(const std::string& name) {
    return static_cast<int>(std::count_if(game().effects.begin(), game().effects.end(),
                                          [&](const auto& effect) { return effect && effect->name() == name; }));
  }
  std::string Shown() { return end->numTxt->text; }

  End* end = nullptr;
  Box* box = nullptr;
};

TEST_F(GoalBox, CountsABallOnceAndOnlyRestartsThePlatformWhenItComesBack) {
  EventCount& open = Count(CTEventType::OPEN_COUNT_DOWN);
  EXPECT_EQ(Shown(), "0 / 50");
  const float platformY = end->platform->position().y;
  const float waypointY = end->waypoint->position().y;
  EXPECT_EQ(end->waypoint.get(), game().waypoints[2].get());
  game().OpenCountDownRoutine(4.0f);

  Ball& ball = Drop(0);
  Frame();
  EXPECT_TRUE(ball.IsEnterBox);
  EXPECT_EQ(data().collectBallNum, 1);
  EXPECT_EQ(data().storeBallNum, 1);
  ASSERT_EQ(end->inBoxBalls.size(), 1u);
  EXPECT_EQ(end->inBoxBalls[0].get(), &ball.object());
  EXPECT_EQ(Shown(), "1 / 50");
  EXPECT_EQ(Effects("Cup_Star"), 1);
  EXPECT_EQ(box->tweenList.size(), 1u);
  EXPECT_FALSE(data().isCountDowning);  // the arrival cancels the countdown
  EXPECT_FALSE(game().isTriggerCountDown);
  EXPECT_EQ(end->isCanMove, 1);

  // The platform sinks while balls keep coming and stops 0.2 s after the last; the camera target sinks faster.
  Run(0.3f);
  EXPECT_EQ(end->isCanMove, 2);
  const float sunk = platformY - end->platform->position().y;
  EXPECT_NEAR(sunk / 0.005f, std::round(sunk / 0.005f), 1e-2f);
  EXPECT_GE(sunk, 0.005f * 9);
  EXPECT_LE(sunk, 0.005f * 11);
  EXPECT_NEAR(waypointY - end->waypoint->position().y, sunk * 1.2f, 1e-4f);
  EXPECT_TRUE(ball.object().activeSelf());  // counted balls stay in play

  // Out of the volume and back in: the platform starts again, nothing else happens.
  ball.transform().SetPosition({-4, 3, kPlane});
  Frame();
  game().OpenCountDownRoutine(4.0f);
  ball.transform().SetPosition({-4, 0.5f, kPlane});
  ball.GetRigidbody()->SetVelocity(glm::vec3(0.0f));
  Frame();
  EXPECT_EQ(end->isCanMove, 1);
  EXPECT_EQ(data().collectBallNum, 1);
  EXPECT_EQ(data().storeBallNum, 1);
  EXPECT_EQ(end->inBoxBalls.size(), 1u);
  EXPECT_EQ(Effects("Cup_Star"), 1);
  EXPECT_EQ(box->tweenList.size(), 1u);
  EXPECT_TRUE(data().isCountDowning);
  Run(4.1f);
  EXPECT_EQ(open.count, 1);  // only the second arming ran its course
}

TEST_F(GoalBox, TheHundredthCountedBallShedsTheFirst) {
  for (int i = 0; i < 99; ++i)
    Drop((static_cast<float>(i % 10) - 4.5f) * 0.18f, (static_cast<float>(i / 10) - 4.5f) * 0.18f);
  Frame();
  ASSERT_EQ(data().collectBallNum, 99);
  ASSERT_EQ(end->inBoxBalls.size(), 99u);
  EXPECT_TRUE(game().pools.empty());
  engine::SceneObject& first = *end->inBoxBalls.front();

  Ball& hundredth = Drop(0.85f, 0.95f);
  Frame();
  EXPECT_EQ(data().collectBallNum, 100);
  ASSERT_EQ(end->inBoxBalls.size(), 99u);
  EXPECT_EQ(end->inBoxBalls.back().get(), &hundredth.object());
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(InPool(first));
  EXPECT_EQ(game().pools.size(), 1u);
  EXPECT_TRUE(first.GetComponent<Ball>()->IsEnterBox);  // marked until it is reused
}

TEST_F(GoalBox, OpensOnceAtItsNumberAndThenNeitherShedsNorSquashes) {
  end->ExplodeBallNumber = 3;
  end->DownPlatformBallNumber = 2;
  const std::vector<Ball*> balls = Park(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(end->isExplode);
    Enter(*balls[static_cast<std::size_t>(i)], -0.6f + 0.3f * static_cast<float>(i));
  }
  // Shed at two: the first ball went when the second came, the second when the third came.
  ASSERT_EQ(end->inBoxBalls.size(), 1u);
  EXPECT_FALSE(balls[0]->object().activeSelf());
  EXPECT_FALSE(balls[1]->object().activeSelf());

  EXPECT_TRUE(end->isExplode);
  EXPECT_FALSE(end->isDelete);
  for (const char* hidden : {"BottomCube_1", "BottomCube_2", "SideRail", "Box"})
    EXPECT_FALSE(Part(hidden).activeSelf()) << hidden;
  ASSERT_EQ(Effects("ConfettiBlastRainbow"), 1);
  for (const auto& effect : game().effects) {
    if (effect->name() != "ConfettiBlastRainbow") continue;
    EXPECT_EQ(effect->parent(), &end->object());
    EXPECT_EQ(effect->transform().localPosition(), glm::vec3(0, -0.5f, -1));
  }
  EXPECT_EQ(box->tweenList.size(), 3u);

  for (int i = 3; i < 5; ++i) Enter(*balls[static_cast<std::size_t>(i)], -0.6f + 0.3f * static_cast<float>(i));
  Run(0.2f);
  EXPECT_EQ(data().collectBallNum, 5);
  EXPECT_EQ(end->inBoxBalls.size(), 3u);
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(balls[static_cast<std::size_t>(i)]->object().activeSelf());
  EXPECT_EQ(box->tweenList.size(), 3u);
  EXPECT_EQ(Effects("ConfettiBlastRainbow"), 1);
}

// Balls bounce out of the box into kill zones and come back from the pool as new balls elsewhere; the box's
// list still names them.
TEST_F(GoalBox, ABallBackInPlayElsewhereIsNotShedByTheBoxItOnceEntered) {
  end->DownPlatformBallNumber = 3;
  const std::vector<Ball*> later = Park(2);
  Ball& ball = Drop(0);
  Frame();
  ASSERT_TRUE(ball.IsEnterBox);
  ball.transform().SetPosition({8, 0, kPlane});  // into the kill zone
  Frame();
  ASSERT_TRUE(InPool(ball.object()));
  Ball& reborn = Launch({12, 3, kPlane});
  ASSERT_EQ(&reborn, &ball);

  Enter(*later[0], -0.5f);
  Enter(*later[1], 0.5f);
  EXPECT_EQ(data().collectBallNum, 3);
  EXPECT_EQ(end->inBoxBalls.size(), 2u);
  EXPECT_TRUE(reborn.object().activeSelf());
  EXPECT_FALSE(InPool(reborn.object()));
}

}  // namespace
}  // namespace game
