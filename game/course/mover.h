#pragma once
// Moving parts of the course: a body carried along a path of points, and a paddle turning about its pivot.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

namespace game {

// What is wrong with `path` as a Mover's path, after "expected path ": empty when it is x, y pairs of at least two
// points that do not all lie on one spot.
std::string MoverPathProblem(const std::vector<float>& path);

// Carries its object along a path of points in the course plane at a steady speed, counting fixed steps, so its
// place after n steps is the same at every frame rate. With a kinematic rigid body on the object it is moved by
// its velocity, which aims at the next step's point: what rests on it rides along and what is in its way is
// pushed. Without one it is placed on the path (a leader for swaying boards, a rail marker).
class Mover : public engine::Component {
 public:
  enum class Mode { Loop, BackAndForth };

  std::vector<float> path;     // x0, y0, x1, y1, ... world units in the course plane; at least two points
  float speed = 1.0f;          // units per second along the path
  Mode mode = Mode::Loop;      // Loop: from the last point straight on to the first; BackAndForth: turns at each end
  float startDistance = 0.0f;  // how far along its way the mover already is when the level starts

  // Where the mover is after travelling `distance` from the path's first point (its route repeats).
  glm::vec2 PointAt(double distance) const;
  // The length of one round: the closed path (Loop) or there and back (BackAndForth); 0 for a bad path.
  double RoundLength() const;
  bool valid() const { return valid_; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  std::vector<glm::vec2> points_;
  std::vector<double> along_;  // distance from the first point to each point, the closing one included (Loop)
  long long steps_ = 0;
  bool valid_ = false;
};

// Turns its object about its own position at a steady rate, all the way round or swinging back and forth within
// an arc, counting fixed steps like Mover. With a kinematic rigid body the turn goes through its angular velocity.
class Paddle : public engine::Component {
 public:
  float degreesPerSecond = 90.0f;  // counter-clockwise as the camera sees it; negative turns clockwise
  float swing = 0.0f;              // 0: turns for ever; otherwise the arc (degrees) it swings through and back

  // Its angle about z (degrees, from its angle at the start) after `seconds` of game time.
  double AngleAt(double seconds) const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float startAngle_ = 0.0f;
  long long steps_ = 0;
};

}  // namespace game
