#pragma once
// Bezier curve sampling.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

// Samples a Bezier curve of any degree into points, in the x-z plane (the ground of a race): every point has
// y = 0.5. The parameter accumulates in single precision, so t = 1 is sampled only when the sums land on it.
class Bezeir {
 public:
  // The most control points whose binomial weights are exact in 64 bits.
  static constexpr int kMaxControlPoints = 68;

  // The curve of the first `count` control points at t = 0, step, 2 step, ... while t <= 1; one point when
  // count < 2. Callers keep 0 <= count <= points.size(), step > 0 and count <= kMaxControlPoints (asserted).
  static std::vector<glm::vec3> draw_bezier_curves(const std::vector<glm::vec3>& points, int count, float step);
  // The curve point at t; (0, 0.5, 0) when count < 1.
  static glm::vec3 bezier_interpolation_func(float t, const std::vector<glm::vec3>& points, int count);
  // C(n, k) by rows of Pascal's triangle, exact for n <= 67.
  static std::uint64_t calc_combination_number(int n, int k);
};

}  // namespace game
