#pragma once
// Internal to engine/physics: the Box2D shapes that a collider's 3D solid leaves in the plane.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct Section {
  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  std::vector<b2EdgeShape> edges;
  // Why a collider left nothing, or less than its solid; empty when it was cut cleanly.
  std::string problem;
  bool empty() const { return circles.empty() && polygons.empty() && edges.empty(); }
};

// Cuts the collider by the plane z = 0 of its body's frame. `placement` takes the collider's local space into
// that frame (world units); the shapes come out in the frame, in Box2D units. `concave` lets a concave mesh keep
// its segments; without it every mesh is cut as its convex hull.
Section CutSection(const Collider& collider, const glm::mat4& placement, bool concave);

}  // namespace engine::physics_detail
