#pragma once
// The line solid's mesh; its collision shapes are the convex mesh colliders of its segment pieces.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/mesh.h"

namespace game {

// Turns a polyline into a closed bar: Y_width across the polyline in its object's x–y plane, Z_width deep along
// z. Each segment is one box-shaped piece; the pieces share their end points and extra faces fill the bends.
// For n points and S = n − 1 segments: 8S vertices (the first 4S on the front face at z = −Z_width/2, the rest
// on the back), 16S − 4 triangles.
class Draw3DLine : public engine::Component {
 public:
  float Y_width = 0;
  float Z_width = 0;
  std::vector<glm::vec3> points;  // the last polyline, object coordinates; the build sets its z to 0
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> tangents;

  // Keeps `line` as the points and, with two or more, rebuilds the whole mesh.
  void DrawLine3d(const std::vector<glm::vec3>& line);
  void GenerateVertices();
  void RemoveAllChildren();
  // Replaces the object's box colliders by one axis-aligned box per segment. Part of the designed interface; the
  // game's line solids collide through their pieces' mesh colliders instead (Line3dManager).
  void GenerateCollider();
  // A marker object "pos<i>" at world position `point`, a child of this object.
  void Generate3dPoint(const glm::vec3& point, int i);

 protected:
  void Awake() override;
};

}  // namespace game
