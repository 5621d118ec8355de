/*
 * Turns steering into motion for one runner and keeps the animator in step with its status. On a
 * fixed step a controller, the player's or the AI's, calls Drive first, which aims pendingVelocity
 * along the track, and then Move, which eases the rigid body towards it; in the other order the
 * body would follow the aim of the step before. Drive integrates the held place over one fixed
 * step, so it must be called once per step. SetDie ends the motion by clearing isCanMove, which
 * both controllers test before they steer.
 */
#include "game/runner/charactor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_stepper.h"
#include "game/core/game_platform.h"
#include "game/core/transform_extensions.h"
#include "game/game/layer_cfg.h"
#include "game/runner/player_controller.h"
#include "game/runner/race_track.h"

namespace game {
namespace {

// A runner 0.1 units left of its held place gets 0.4 units/s to the right, so the error fades
// instead of being jumped.
constexpr float kHoldGain = 4.0f;  // units/s of correction per unit off the held place

}  // namespace

const char* ToString(CharactorStatus status) {
  switch (status) {
    case CharactorStatus::NONE: return "NONE";
    case CharactorStatus::IDLE: return "IDLE";
    case CharactorStatus::RUN: return "RUN";
    case CharactorStatus::JUMP: return "JUMP";
    case CharactorStatus::DEAD: return "DEAD";
    case CharactorStatus::VICTORY: return "VICTORY";
    case CharactorStatus::VICTORY1: return "VICTORY1";
  }
  return "?";
}

int AnimatorState(CharactorStatus status) {
  switch (status) {
    case CharactorStatus::IDLE: return 0;
    case CharactorStatus::RUN: return 1;
    case CharactorStatus::JUMP: return 2;
    case CharactorStatus::VICTORY: return 3;
    case CharactorStatus::VICTORY1: return 4;
    case CharactorStatus::DEAD: return 5;
    case CharactorStatus::NONE: break;
  }
  return -1;
}

void Charactor::Awake() {
  _playerController = object().GetComponent<PlayerController>();
  animator = object().GetComponentInChildren<engine::Animator>();
  if (!_rigidbody) _rigidbody = object().GetComponent<engine::RigidBody>();
}

void Charactor::StartGame() {
  isCanMove = true;
  SetStatus(CharactorStatus::RUN);
}

void Charactor::SetStatus(CharactorStatus status) {
  // A repeated status stops here, so the animator's parameter is written only on a change.
  if (status == charactorStatus) return;
  charactorStatus = status;
  const int state = AnimatorState(status);
  if (state >= 0 && animator) animator->SetInteger(_steering, state);
}

void Charactor::Move(const Walk_L_R& /*walk*/) {
  if (!_rigidbody) return;
  const glm::vec3 v = _rigidbody->velocity();
  // The pull is per call, not per second: from rest towards 10 units/s the body gets 3.5, then
  // 5.775.
  _rigidbody->SetVelocity(v + (pendingVelocity - v) * 0.35f);
}

engine::SceneObject* Charactor::isOnGround() {
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  const auto& resources = GamePlatform::Of(world()).resources;
  if (!physics || !resources) return nullptr;
  const int ground = resources->Layers().NameToLayer(LayerCfg::GROUND);
  const glm::vec3 up = transform().up();
  auto hit = physics->Raycast(transform().position() + up, -up, 1.5f, engine::LayerBit(ground));
  return hit ? &hit->collider->object() : nullptr;
}

void Charactor::SetDie() {
  SetStatus(CharactorStatus::DEAD);
  isCanMove = false;
  pendingVelocity = glm::vec3(0.0f);
  // The body is stopped directly because the controllers no longer call Move once isCanMove is
  // false, so nothing else would slow it.
  if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

RaceTrack* Charactor::Track() {
  if (!track_) track_ = world().FindObjectOfType<RaceTrack>();
  return track_.get();
}

void Charactor::Drive(float sideways, float lean, float pace) {
  glm::vec3 forward(0.0f, 0.0f, 1.0f);
  glm::vec3 right(1.0f, 0.0f, 0.0f);
  float hold = 0.0f;
  if (RaceTrack* track = Track(); track && track->middle().size() >= 2) {
    const RaceTrack::Place place = track->Locate(transform().position());
    forward = place.forward;
    right = place.right;
    // The runner keeps its place across the track round the bends (its velocity lags the turning track and
    // would carry it outwards); steering moves that place.
    if (!holding_) heldAcross_ = place.across;
    holding_ = true;
    // The limit is a whole track width each side of the middle, twice as far as the edge, so
    // steering can carry a runner off the track.
    heldAcross_ = std::clamp(heldAcross_ + sideways * engine::kFixedStep, -track->width, track->width);
    hold = (heldAcross_ - place.across) * kHoldGain;
  }
  pendingVelocity = forward * (Forward_Speed * pace) + right * (sideways + hold);
  if (engine::Transform* model = TransformExtensions::GetChildByName(&transform(), "Model")) {
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    model->SetLocalEulerAngles({0.0f, yaw + lean, 0.0f});
  }
}

}  // namespace game
