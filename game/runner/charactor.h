#pragma once
// A runner: the figure of the race, its animator status and steering.

#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "game/core/base_behaviour.h"
#include "game/game/cfg.h"
#include "game/runner/charactor_status.h"
#include "game/runner/walk_l_r.h"

namespace game {

class PlayerController;
class RaceTrack;

// A runner: an animated figure with a rigid body on the ground plane. Its status drives the animator's integer
// parameter; steering (player or AI) sets the velocity it pulls towards, along its track.
class Charactor : public BaseBehaviour {
 public:
  engine::Ref<PlayerController> _playerController;  // on its own object, found when created
  engine::Ref<engine::Animator> animator;           // on its object or below, found when created
  CharactorStatus charactorStatus = CharactorStatus::NONE;
  std::string _steering = "state";  // the animator's parameter that carries the status
  bool isCanMove = false;
  bool isReachEnd = false;  // crossed the finish line
  bool isAI = false;
  int ranking = 1;
  std::string charactorName;
  int id = 0;
  float LR_Speed = Cfg::LR_Speed;  // sideways: a drag across the whole screen carries it LR_Speed / 10 units
  float Forward_Speed = 0;         // world units per second along the track
  glm::vec3 pendingVelocity{0.0f};
  engine::Ref<engine::RigidBody> _rigidbody;  // content binds it; its own object's otherwise

  const std::string& CharactorName() const { return charactorName; }
  void CharactorName(const std::string& value) { charactorName = value; }
  bool IsCanMove() const { return isCanMove; }
  void IsCanMove(bool value) { isCanMove = value; }
  int Ranking() const { return ranking; }
  void Ranking(int value) { ranking = value; }
  int Id() const { return id; }
  void Id(int value) { id = value; }
  bool IsAI() const { return isAI; }
  void IsAI(bool value) { isAI = value; }

  void StartGame();
  void SetStatus(CharactorStatus status);
  // Pulls the rigid body's velocity 35 % of the way to pendingVelocity; the steering record plays no part.
  void Move(const Walk_L_R& walk);
  // The object of the "Ground" collider under the runner (a ray down from one unit above, 1.5 long), or null.
  engine::SceneObject* isOnGround();
  // Falls dead where it is: the status DEAD, no more moving.
  void SetDie();
  // Aims pendingVelocity along the track at Forward_Speed (times `pace`), plus `sideways` world units per second
  // to the right of it, and turns the figure ("Model") along the track, leaning by `lean` degrees.
  void Drive(float sideways, float lean, float pace = 1.0f);

 protected:
  void Awake() override;

 private:
  RaceTrack* Track();

  engine::Ref<RaceTrack> track_;
  bool holding_ = false;
  float heldAcross_ = 0.0f;  // where across the track it means to be
};

// The value of the animator's status parameter for a status: IDLE 0, RUN 1, JUMP 2, VICTORY 3, VICTORY1 4,
// DEAD 5; -1 for NONE, which leaves the animator alone.
int AnimatorState(CharactorStatus status);

}  // namespace game
