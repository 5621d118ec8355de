#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/material.h"
#include "engine/scene/component.h"

namespace game {

// A race track on the ground: its middle line is sampled from Bezier curves in the x-z plane (Bezeir), laid
// out by content as the control points below this object: each child of "Curves" is one curve, whose children
// are its control points in order (each curve starts where the one before ends). When created it builds the
// track across `strips` equal strips of its width: the surface the runners see, one "Ground" trigger per piece
// (what a runner's ground test finds), the obstacles and the finish line. Gaps leave strips out.
class RaceTrack : public engine::Component {
 public:
  float width = 4.0f;
  int strips = 5;  // across the width, numbered from the left
  // What a track file may set for `step`: fine enough for any bend, coarse enough that sampling ends.
  static constexpr float kMinStep = 0.001f;
  static constexpr float kMaxStep = 1.0f;

  float step = 0.1f;                              // Bezier parameter step of every curve
  float surface = 0.5f;                           // height of the running surface (the Bezier curves' own)
  std::vector<float> gapFrom, gapTo;              // distances along the track where each gap begins and ends
  std::vector<int> gapStrip;                      // the strip each gap takes out
  std::vector<float> obstacleAt, obstacleAcross;  // distance along; world units right of the middle
  std::shared_ptr<const engine::Material> groundMaterial, edgeMaterial, obstacleMaterial, finishMaterial;

  // Where a point of the ground stands relative to the track's middle line.
  struct Place {
    float along = 0.0f;   // distance from the start, along the middle
    float across = 0.0f;  // to the right of the middle
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
  };
  Place Locate(const glm::vec3& position) const;
  float length() const { return distance_.empty() ? 0.0f : distance_.back(); }
  const std::vector<glm::vec3>& middle() const { return middle_; }
  // Whether a runner `halfWidth` wide at `across` would meet an obstacle or a gap between `from` and `to`.
  bool IsBlocked(float from, float to, float across, float halfWidth) const;
  float stripWidth() const { return width / static_cast<float>(strips); }

 protected:
  void Awake() override;

 private:
  void SampleMiddle();
  void BuildGround();
  void BuildObstacles();
  void BuildFinish();
  bool StripMissing(int strip, float from, float to) const;
  glm::vec3 PointAt(float along, float across, Place* place = nullptr) const;

  std::vector<glm::vec3> middle_;
  std::vector<float> distance_;  // from the start, at each middle point
};

}  // namespace game
