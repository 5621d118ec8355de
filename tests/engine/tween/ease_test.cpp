/*
 * Checks the easing curves as plain functions from progress to eased value, first at and beyond
 * both ends, then at chosen points in between.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Kept by hand, so a new curve gets the end point checks only once it is listed here.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,  Ease::InOutSine, Ease::InQuad,
                              Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack,   Ease::OutBounce};

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Compared exactly, since rounding inside a formula must not leave a curve just short of its
    // end.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, CurvesMatchTheirReferenceValues) {
  // A curve made of pieces needs a point in each: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 on the
  // way in and 1 - 0.125 = 0.875 on the way out.
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked out independently from the published curve formulas.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},    {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutCubic, 0.5f, 0.875f},        {Ease::OutBack, 0.5f, 1.0876975f},  // past the end mid-way: the overshoot
      {Ease::OutBack, 0.9f, 1.0143142f},     {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first landing
      {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.95f, 0.98453125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
