#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One point of a ribbon's centre line, with the ribbon's full width and colour there.
struct RibbonPoint {
  glm::vec3 position{0.0f};
  float width = 0.1f;
  glm::vec4 color{1.0f};
};

// `edge` runs from 0 on the centre line to ±1 on the rims, so that a shader can soften the rims to about a pixel.
struct RibbonVertex {
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  float edge = 0.0f;
};

// Triangles, three indices each, into `vertices`. Ribbons are appended, so one buffer holds many.
struct RibbonMesh {
  std::vector<RibbonVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends a flat ribbon along `points`, lying across `facing` (unit, pointing from the ribbon to the viewer).
// Round caps of `capVertices` rim points close both ends (0: cut square at the end points). A bend gentler than
// 25 degrees is mitred on both sides; a sharper one gets a round corner of `cornerVertices` rim points on its
// outer side (0: a bevel) and a mitre on its inner side. So a translucent ribbon covers no pixel twice, except on
// bends too sharp for their short segments. Points closer than a hundred-thousandth of a unit to the previous
// one are skipped, and so are points on the straight way between their neighbours (their width and colour
// included, within a hundredth of the widest width); fewer than two points draw nothing.
void AppendRibbon(std::span<const RibbonPoint> points, glm::vec3 facing, int capVertices, int cornerVertices,
                  RibbonMesh& out);

}  // namespace engine
