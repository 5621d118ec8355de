#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/mesh.h"

namespace engine {

// A mesh in its object's local space. Convex: the cross-section of the mesh's convex hull, split into pieces of
// at most eight corners where it has more. Not convex: the segments where the triangles cross the plane (and the
// triangles lying in it); only static colliders may be concave, a concave mesh under a rigid body acts as convex.
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(Shape::Mesh) {}

  std::shared_ptr<const Mesh> mesh;  // null: no solid
  bool convex = false;
};

}  // namespace engine
