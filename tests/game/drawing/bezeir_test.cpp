/*
 * Checks the curve sampler by value. Sampling starts at t = 0 and adds the step in float until t
 * passes 1, each sample weighs the control points with binomial coefficients, and y is pinned to
 * 0.5 throughout. The cases cover how rounding sets the number of samples, very short control
 * lists, and the limits at which the asserts stop a caller.
 */
#include "game/drawing/bezeir.h"

#include <gtest/gtest.h>

#include "engine/platform/dev_assert.h"

namespace game {
namespace {

TEST(Bezeir, SingleStepsAccumulateInFloat) {
  const std::vector<glm::vec3> line{{0, 9, 0}, {4, -3, 8}};
  const auto quarters = Bezeir::draw_bezier_curves(line, 2, 0.25f);
  ASSERT_EQ(quarters.size(), 5u) << "0.25 sums to 1 exactly";
  EXPECT_EQ(quarters.back(), glm::vec3(4, 0.5f, 8));

  const auto tenths = Bezeir::draw_bezier_curves(line, 2, 0.1f);
  ASSERT_EQ(tenths.size(), 10u) << "the tenth sum of 0.1f is 1.0000001";
  float t = 0.0f;
  for (int i = 0; i < 9; ++i) t += 0.1f;
  EXPECT_EQ(tenths.back(), Bezeir::bezier_interpolation_func(t, line, 2));
  EXPECT_FLOAT_EQ(tenths.back().x, 4.0f * 0.9000001f);

  const auto halves = Bezeir::draw_bezier_curves(line, 2, 0.5f);
  ASSERT_EQ(halves.size(), 3u);
  EXPECT_EQ(halves[1], glm::vec3(2, 0.5f, 4)) << "on the straight line, at y 0.5 whatever the control points say";

  EXPECT_EQ(Bezeir::draw_bezier_curves(line, 2, 1.5f).size(), 1u) << "a step past 1 gives t = 0 only";
}

TEST(Bezeir, FewControlPoints) {
  const std::vector<glm::vec3> one{{3, 7, -2}};
  const auto curve = Bezeir::draw_bezier_curves(one, 1, 0.1f);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(curve[0], glm::vec3(3, 0.5f, -2));
  // With no control points the weighted sum is empty, so x and z stay 0 while y still gets its
  // fixed 0.5.
  EXPECT_EQ(Bezeir::bezier_interpolation_func(0.3f, one, 0), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(Bezeir::draw_bezier_curves(one, 0, 0.1f).size(), 1u);
}

TEST(Bezeir, QuadraticMidpoint) {
  const std::vector<glm::vec3> arc{{0, 0, 0}, {1, 0, 2}, {2, 0, 0}};
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and z = 0.5 * 2 =
  // 1.
  EXPECT_EQ(Bezeir::bezier_interpolation_func(0.5f, arc, 3), glm::vec3(1, 0.5f, 1));
}

TEST(Bezeir, CombinationNumbers) {
  EXPECT_EQ(Bezeir::calc_combination_number(0, 0), 1u);
  EXPECT_EQ(Bezeir::calc_combination_number(5, 2), 10u);
  // The largest coefficient that 68 points need, since n is one less than their number; it still
  // fits in 64 unsigned bits.
  EXPECT_EQ(Bezeir::calc_combination_number(67, 33), 14226520737620288370ull);
  EXPECT_EQ(Bezeir::calc_combination_number(67, 0), 1u);
}

// Past 68 points the weights overflow 64 bits: a caller's mistake, stopped rather than drawn wrong.
TEST(BezeirDeathTest, CallersKeepToTheirLimits) {
  if constexpr (!engine::kDevAsserts) GTEST_SKIP() << "asserts are compiled out of this build";
  const std::vector<glm::vec3> many(69, glm::vec3(1.0f));
  EXPECT_DEATH_IF_SUPPORTED(Bezeir::draw_bezier_curves(many, 69, 0.1f), "at most 68 control points");
  // A count of 70 breaks both limits, so the check against the list's size has to fire first.
  EXPECT_DEATH_IF_SUPPORTED(Bezeir::draw_bezier_curves(many, 70, 0.1f), "more control points asked for than given");
  EXPECT_DEATH_IF_SUPPORTED(Bezeir::draw_bezier_curves(many, 2, 0.0f), "step must be positive");
  EXPECT_DEATH_IF_SUPPORTED(Bezeir::calc_combination_number(68, 3), "C\\(n, k\\) needs");
}

}  // namespace
}  // namespace game
