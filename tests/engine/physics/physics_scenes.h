#pragma once
// Scenes shared by the physics tests and the physics benchmark: each builds one situation, the tests run it for a
// number of fixed steps and check the outcome, the benchmark times it.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_stepper.h"

namespace engine::testing {

inline constexpr float kCourseDepth = -0.18f;
inline constexpr float kBallRadius = 0.05f;
inline constexpr float kBoxDepth = 0.5f;
inline constexpr float kStep = engine::kFixedStep;

// Runs `steps` frames of one fixed step each.
void Advance(World& world, int steps);

// A static box collider standing upright in the course plane, kBoxDepth deep.
SceneObject& AddBox(World& world, glm::vec2 center, glm::vec2 size, float degrees = 0.0f);
// A ball: rigid body (mass 1) and sphere collider at the course depth.
SceneObject& AddBall(World& world, glm::vec2 center, float radius = kBallRadius);

// What the game's balls do every step and every frame, so that a frame's cost includes per-ball component work:
// clear the z of the velocity, and look at the position.
class PlanarBall : public Component {
 public:
  void FixedUpdate() override;
  void Update() override;
  float height = 0.0f;  // as last seen by Update

 private:
  Ref<RigidBody> body_;
};

// The benchmark's pit: balls falling in a grid onto a few tilted bars, rolling off them onto a wide floor between
// two walls and piling up there.
struct PitBox {
  glm::vec2 center;
  glm::vec2 size;
  float degrees;
};
struct Pit {
  std::vector<PitBox> boxes;
  std::vector<glm::vec2> balls;
};
Pit MakePit(int ballCount);
void Build(const Pit& pit, World& world);  // every ball also carries a PlanarBall

// Balls fired at a bar 2 long and 0.1 thick that moves: a volley of 13 balls side by side, started `phase` (0 to 1)
// of one step's travel apart from the other volleys, so that together the volleys meet the bar at every offset.
enum class BarMotion { KinematicTurning, KinematicSliding, DynamicTurning, DynamicSliding };
struct Volley {
  PhysicsSettings settings;
  BarMotion motion = BarMotion::DynamicSliding;
  std::optional<bool> bulletBalls;  // unset: as RigidBody makes them
  std::optional<bool> bulletBar;
  float speed = 9.0f;
  float phase = 0.0f;
};
struct VolleyOutcome {
  int fired = 0;
  int passed = 0;  // crossed the bar's line within its length
};
VolleyOutcome Fire(const Volley& volley);

}  // namespace engine::testing
