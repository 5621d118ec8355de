/*
 * Builds candidate solutions for one stage as lists of timed strokes in world coordinates. One
 * generator enumerates starts, directions and lengths; the other draws bent strokes from a seeded
 * engine. Both keep points inside the view, but differently: the grid cuts a stroke short along
 * its own line, the random one clamps each point.
 */
#include "tools/level_check/trial_strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace levelcheck {
namespace {

constexpr float kGridStep = 0.5f;
constexpr int kDirections = 12;
constexpr float kLengthShares[] = {0.5f, 0.95f};
constexpr double kFirstStrokeDelay = 0.3;  // as the level files' solutions wait

glm::vec2 Direction(float radians) { return {std::cos(radians), std::sin(radians)}; }

// A finger stays on the screen: a stroke from `start` (inside the view) towards `end` stops at the view's edge.
glm::vec2 ClipToView(const View& view, glm::vec2 start, glm::vec2 end) {
  // Fraction of `d` that may be drawn. It starts at 1, so a stroke that fits is never lengthened;
  // from x = 2 with delta 4 and a right edge at 3 it drops to 0.25. A zero delta matches neither
  // test, which avoids dividing by zero.
  float reach = 1.0f;
  const glm::vec2 d = end - start;
  auto limit = [&reach](float from, float delta, float lo, float hi) {
    if (delta > 0.0f) reach = std::min(reach, (hi - from) / delta);
    if (delta < 0.0f) reach = std::min(reach, (lo - from) / delta);
  };
  limit(start.x, d.x, view.x0, view.x1);
  limit(start.y, d.y, view.y0, view.y1);
  return start + d * std::max(reach, 0.0f);
}

glm::vec2 InView(const View& view, glm::vec2 p) {
  return {std::clamp(p.x, view.x0, view.x1), std::clamp(p.y, view.y0, view.y1)};
}

}  // namespace

std::vector<Trial> GridTrials(const View& view, float ink, int stage) {
  std::vector<Trial> trials;
  const float tau = 2.0f * std::numbers::pi_v<float>;
  // Grid points on multiples of the step, so that neighbouring stages share a grid.
  for (float x = std::ceil(view.x0 / kGridStep) * kGridStep; x <= view.x1; x += kGridStep) {
    for (float y = std::ceil(view.y0 / kGridStep) * kGridStep; y <= view.y1; y += kGridStep) {
      for (int d = 0; d < kDirections; ++d) {
        for (float share : kLengthShares) {
          const glm::vec2 start{x, y};
          // Evaluated left to right in float, so `d / kDirections` is never an integer division: d
          // = 3 gives a quarter turn.
          const glm::vec2 end = ClipToView(view, start, start + Direction(tau * d / kDirections) * ink * share);
          trials.push_back({{stage, kFirstStrokeDelay, {start, end}}});
        }
      }
    }
  }
  return trials;
}

std::vector<Trial> RandomTrials(const View& view, float ink, int stage, int count, std::uint64_t seed) {
  std::vector<Trial> trials;
  std::mt19937_64 random(seed);
  auto uniform = [&random](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  for (int i = 0; i < count; ++i) {
    Trial trial;
    float inkLeft = ink;
    const int strokes = std::uniform_int_distribution<int>(1, 3)(random);
    for (int s = 0; s < strokes && inkLeft > 0.1f; ++s) {
      app::SolutionStroke stroke;
      stroke.sublevel = stage;
      stroke.delay = s == 0 ? kFirstStrokeDelay : uniform(0.0f, 2.0f);
      glm::vec2 point{uniform(view.x0, view.x1), uniform(view.y0, view.y1)};
      stroke.points.push_back(point);
      // Shares what is left among the strokes still to come: with ink 6 and three strokes the
      // first takes at most 2, and the last may take all that remains.
      const float length = inkLeft * uniform(0.2f, 1.0f) / static_cast<float>(strokes - s);
      const int segments = std::uniform_int_distribution<int>(1, 3)(random);
      float heading = uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
      for (int k = 0; k < segments; ++k) {
        if (k > 0) heading += uniform(-2.0f, 2.0f);
        // Clamping can only shorten a segment, so the drawn stroke never exceeds `length`.
        point = InView(view, point + Direction(heading) * (length / static_cast<float>(segments)));
        stroke.points.push_back(point);
      }
      inkLeft -= length;
      trial.push_back(std::move(stroke));
    }
    trials.push_back(std::move(trial));
  }
  return trials;
}

}  // namespace levelcheck
