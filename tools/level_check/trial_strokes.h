#pragma once

#include <cstdint>
#include <vector>

#include "app/common/solution_fingers.h"

namespace levelcheck {

// The world rectangle a stage's camera shows in the course plane.
struct View {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// One try at a stage: the strokes a player draws on it.
using Trial = std::vector<app::SolutionStroke>;

// Straight strokes from every point of a 0.5-unit grid over the view, in 12 directions, of 50 % and 95 % of the
// stage's ink, each ending at the view's edge if it gets there first (a finger stays on the screen): the strokes a
// player tries first.
std::vector<Trial> GridTrials(const View& view, float ink, int stage);

// `count` tries of one to three strokes, each bent up to twice, spending the ink at random, kept on the screen;
// the same seed gives the same tries.
std::vector<Trial> RandomTrials(const View& view, float ink, int stage, int count, std::uint64_t seed);

}  // namespace levelcheck
