#pragma once
// Turns a finished stroke into a line solid.

#include <vector>

#include <glm/vec3.hpp>

#include "game/core/scene_singleton.h"

namespace game {

// Builds line solids: a visible bar along a stroke, carried by one rigid body whose solid is a chain of convex
// boxes, one per stroke segment, all in the course plane.
class Line3dManager : public SceneSingleton<Line3dManager> {
 public:
  // `p_s`: the stroke's points in drawing order, world positions, at least two. The solid gets its rigid body
  // 0.01 s later; until then its pieces stand still where they were drawn.
  void Generate3dLine(const std::vector<glm::vec3>& p_s);
};

}  // namespace game
