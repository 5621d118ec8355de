/*
 * Fills a pivoted bucket ball by ball and checks that it tips at its capacity, empties itself and
 * comes back upright. Fill builds a fresh world for each run, drops the balls, steps on until a
 * tip has had time to finish, and returns what it saw as a Pour for the tests to compare. The
 * refusals are checked apart, without any balls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/course/tipping_bucket.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

struct Pour {
  float angleAfterFilling;  // once the balls have landed
  float angleAtEnd;
  int ballsBelow;  // fallen out, under the bucket
  bool tippedOnce;
};

// A bucket 0.8 wide on its pivot at the origin, `balls` dropped in, one every 3 steps.
Pour Fill(int capacity, int balls) {
  PartWorld parts;
  engine::SceneObject& bucket = parts.world.CreateObject("bucket");
  bucket.transform().SetPosition({0.0f, 0.0f, kCoursePlane});
  bucket.AddComponent<engine::RigidBody>();
  parts.Block("Bottom", {0.0f, -0.3f}, {0.8f, 0.08f}, 0.0f, false, &bucket);
  parts.Block("Left", {-0.4f, 0.0f}, {0.08f, 0.68f}, 0.0f, false, &bucket);
  parts.Block("Right", {0.4f, 0.0f}, {0.08f, 0.68f}, 0.0f, false, &bucket);
  parts.Block("Inside", {0.0f, -0.05f}, {0.7f, 0.5f}, 0.0f, true, &bucket);
  TippingBucket& tip = bucket.AddComponent<TippingBucket>();
  tip.capacity = capacity;
  tip.tipAngle = -120.0f;
  tip.degreesPerSecond = 240.0f;
  std::vector<engine::SceneObject*> dropped;
  bool tipped = false;
  // Six columns from -0.25 to 0.25, then the seventh ball starts at -0.25 again. Tipping is polled
  // here too, since with a capacity of 3 and 8 balls the bucket can fill before the last drop.
  for (int i = 0; i < balls; ++i) {
    dropped.push_back(&parts.Ball({-0.25f + 0.1f * static_cast<float>(i % 6), 0.6f}));
    parts.Steps(3);
    tipped |= tip.tipping();
  }
  // Not polled during these 20 steps, but 120 degrees at 240 a second takes 25, so a tip begun
  // here still shows in the loop below.
  parts.Steps(20);
  Pour pour{tip.angle(), 0.0f, 0, tipped};
  for (int i = 0; i < 150; ++i) {
    parts.Steps(1);
    pour.tippedOnce |= tip.tipping();
  }
  pour.angleAtEnd = tip.angle();
  // The upright bucket's underside is at -0.34, so a ball below -0.5 has left it.
  for (engine::SceneObject* ball : dropped) pour.ballsBelow += At(*ball).y < -0.5f ? 1 : 0;
  return pour;
}

TEST(TippingBucket, TipsOnceFullPoursItOutAndRightsItself) {
  struct Case {
    int capacity, balls;
    bool tips;
  };
  for (const Case c : {Case{5, 4, false}, Case{5, 5, true}, Case{3, 8, true}}) {
    const Pour pour = Fill(c.capacity, c.balls);
    EXPECT_EQ(pour.tippedOnce, c.tips) << c.capacity << " / " << c.balls;
    EXPECT_EQ(pour.ballsBelow, c.tips ? c.balls : 0) << c.capacity << " / " << c.balls;
    // Compared exactly: the bucket must return to its start angle itself, not just close to it.
    EXPECT_EQ(pour.angleAtEnd, 0.0f) << "upright again, or never tipped: " << c.capacity << " / " << c.balls;
  }
  EXPECT_EQ(Fill(5, 4).angleAfterFilling, 0.0f);
  const Pour once = Fill(3, 8);
  const Pour again = Fill(3, 8);
  EXPECT_EQ(once.angleAfterFilling, again.angleAfterFilling);
}

TEST(TippingBucket, RefusesABucketThatCannotPour) {
  EXPECT_NE(RefusalOf(R"({"type": "TippingBucket", "capacity": 0})").find("capacity"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "TippingBucket", "degreesPerSecond": 0})").find("degreesPerSecond"),
            std::string::npos);
  PartWorld parts;
  engine::LogCapture log;
  engine::SceneObject& bucket = parts.world.CreateObject("bucket");
  // Set after the component is added, yet still caught, because the check comes with the first
  // step.
  bucket.AddComponent<TippingBucket>().tipAngle = 0.0f;
  parts.Steps(1);
  EXPECT_EQ(log.CountContaining("content: TippingBucket on 'bucket': tipAngle"), 1);
}

}  // namespace
}  // namespace game::testing
