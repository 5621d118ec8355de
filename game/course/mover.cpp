#include "game/course/mover.h"

#include <cmath>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time/fixed_stepper.h"

namespace game {
namespace {

constexpr double kFixedStep = engine::kFixedStepSeconds;  // the mover places its body one physics step ahead

// `distance` folded into [0, round).
double Fold(double distance, double round) {
  const double folded = std::fmod(distance, round);
  return folded < 0.0 ? folded + round : folded;
}

engine::RigidBody* KinematicBodyOf(engine::SceneObject& object) {
  engine::RigidBody* body = object.GetComponent<engine::RigidBody>();
  if (!body) return nullptr;
  body->isKinematic = true;  // a moving part goes where it is told, whatever falls on it
  body->useGravity = false;
  return body->simulated() ? body : nullptr;
}

}  // namespace

std::string MoverPathProblem(const std::vector<float>& path) {
  if (path.size() < 4 || path.size() % 2 != 0)
    return "as x, y pairs of at least two points, not " + std::to_string(path.size()) + " numbers";
  double length = 0.0;
  for (std::size_t i = 2; i < path.size(); i += 2)
    length += std::hypot(static_cast<double>(path[i]) - path[i - 2], static_cast<double>(path[i + 1]) - path[i - 1]);
  // A path whose points all lie on one spot has no length either way round: the part would never move.
  if (!std::isfinite(length) || !(length > 0.0)) return "of some length, not every point on one spot";
  return {};
}

void Mover::Start() {
  points_.clear();
  along_.clear();
  valid_ = false;
  // Content is refused at load for this; a mover made in code may still bring a path it cannot follow.
  if (const std::string problem = MoverPathProblem(path); !problem.empty()) {
    engine::LogError("content: Mover on '" + object().name() + "': expected path " + problem +
                     "; it stays where it is");
    return;
  }
  for (std::size_t i = 0; i < path.size(); i += 2) points_.emplace_back(path[i], path[i + 1]);
  const std::size_t legs = mode == Mode::Loop ? points_.size() : points_.size() - 1;
  along_.push_back(0.0);
  for (std::size_t i = 0; i < legs; ++i) {
    const glm::vec2 leg = points_[(i + 1) % points_.size()] - points_[i];
    along_.push_back(along_.back() + std::hypot(static_cast<double>(leg.x), static_cast<double>(leg.y)));
  }
  valid_ = true;
  const glm::vec2 start = PointAt(startDistance);
  transform().SetPosition({start.x, start.y, transform().position().z});
}

double Mover::RoundLength() const {
  if (!valid_) return 0.0;
  return mode == Mode::Loop ? along_.back() : 2.0 * along_.back();
}

glm::vec2 Mover::PointAt(double distance) const {
  if (!valid_) return glm::vec2(transform().position());
  double d = Fold(distance, RoundLength());
  if (mode == Mode::BackAndForth && d > along_.back()) d = 2.0 * along_.back() - d;
  std::size_t leg = 0;
  while (leg + 2 < along_.size() && d > along_[leg + 1]) ++leg;
  const double legLength = along_[leg + 1] - along_[leg];
  const float t = legLength > 0.0 ? static_cast<float>((d - along_[leg]) / legLength) : 0.0f;
  const glm::vec2 from = points_[leg];
  const glm::vec2 to = points_[(leg + 1) % points_.size()];
  return from + (to - from) * t;
}

void Mover::FixedUpdate() {
  if (!valid_) return;
  ++steps_;
  const glm::vec2 next = PointAt(startDistance + static_cast<double>(speed) * kFixedStep * static_cast<double>(steps_));
  const glm::vec3 here = transform().position();
  if (engine::RigidBody* body = KinematicBodyOf(object())) {
    // Aimed at the point this step ends on, so that rounding never adds up to a drift.
    const glm::vec2 velocity = (next - glm::vec2(here)) / static_cast<float>(kFixedStep);
    body->SetVelocity({velocity.x, velocity.y, 0.0f});
  } else {
    transform().SetPosition({next.x, next.y, here.z});
  }
}

void Paddle::Start() { startAngle_ = transform().eulerAngles().z; }

double Paddle::AngleAt(double seconds) const {
  const double turned = static_cast<double>(degreesPerSecond) * seconds;
  if (swing == 0.0f) return turned;
  // Out to one end of the arc, back through the start to the other, and back to the start.
  const double arc = std::abs(static_cast<double>(swing));
  const double phase = Fold(turned + arc / 2.0, 2.0 * arc);
  return (phase <= arc ? phase : 2.0 * arc - phase) - arc / 2.0;
}

void Paddle::FixedUpdate() {
  ++steps_;
  const double next = startAngle_ + AngleAt(kFixedStep * static_cast<double>(steps_));
  if (engine::RigidBody* body = KinematicBodyOf(object())) {
    const double now = transform().eulerAngles().z;
    const double turn = std::remainder(next - now, 360.0);
    body->SetAngularVelocity(static_cast<float>(turn / kFixedStep));
  } else {
    glm::vec3 euler = transform().eulerAngles();
    euler.z = static_cast<float>(Fold(next, 360.0));
    transform().SetEulerAngles(euler);
  }
}

}  // namespace game
