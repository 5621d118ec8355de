/*
 * Samples a Bezier curve as a sum of binomially weighted control points. The drawing method steps
 * t and asks for one point at a time, and each point computes its weights afresh, so nothing is
 * kept between calls. The height of the control points is ignored.
 */
#include "game/drawing/bezeir.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/dev_assert.h"

namespace game {

std::vector<glm::vec3> Bezeir::draw_bezier_curves(const std::vector<glm::vec3>& points, int count, float step) {
  INKFALL_ASSERT(count >= 0 && static_cast<std::size_t>(count) <= points.size(),
                 "Bezeir: more control points asked for than given");
  INKFALL_ASSERT(step > 0.0f, "Bezeir: the parameter step must be positive");
  INKFALL_ASSERT(count <= kMaxControlPoints, "Bezeir: the binomial weights are exact for at most 68 control points");
  std::vector<glm::vec3> curve;
  float t = 0.0f;
  // Testing at the end means t = 0 gives a point even when step exceeds 1. A step of 0.3 yields
  // four points, the last near t = 0.9, short of the final control point.
  do {
    curve.push_back(bezier_interpolation_func(t, points, count));
    if (count < 2) return curve;
    t += step;
  } while (t <= 1.0f);
  return curve;
}

glm::vec3 Bezeir::bezier_interpolation_func(float t, const std::vector<glm::vec3>& points, int count) {
  INKFALL_ASSERT(count <= kMaxControlPoints && static_cast<std::size_t>(std::max(count, 0)) <= points.size(),
                 "Bezeir: at most 68 control points, and no more than given");
  float x = 0.0f;
  float z = 0.0f;
  const int m = count - 1;
  for (int i = 0; i <= m; ++i) {
    const auto c = static_cast<float>(static_cast<double>(calc_combination_number(m, i)));
    // pow(0, 0) is 1, so t = 0 gives exactly the first control point's x and z, and t = 1 the last
    // one's.
    const float a = std::pow(1.0f - t, static_cast<float>(m - i));
    const float b = std::pow(t, static_cast<float>(i));
    const glm::vec3& p = points[static_cast<std::size_t>(i)];
    x = x + ((p.x * c) * a) * b;
    z = z + ((p.z * c) * a) * b;
  }
  return {x, 0.5f, z};
}

std::uint64_t Bezeir::calc_combination_number(int n, int k) {
  INKFALL_ASSERT(n >= 0 && n <= 67 && k >= 0 && k <= n, "Bezeir: C(n, k) needs 0 <= k <= n <= 67");
  std::vector<std::uint64_t> row(static_cast<std::size_t>(n) + 1, 0);
  row[0] = 1;
  for (int i = 1; i <= n; ++i) {
    row[static_cast<std::size_t>(i)] = 1;
    // Runs from right to left so that each sum still reads the previous row: 1 2 1 becomes 1 3 3
    // 1.
    for (int j = i - 1; j >= 1; --j) row[static_cast<std::size_t>(j)] += row[static_cast<std::size_t>(j - 1)];
    row[0] = 1;
  }
  return row[static_cast<std::size_t>(k)];
}

}  // namespace game
