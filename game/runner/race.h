#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

class Charactor;
class FinishLine;
class RaceTrack;

// The race of a level: when play starts it starts every runner and names the player's to the interface; it
// ranks the runners live (PLAYER_RANKING), drops those that run off the track, and keeps the follow camera
// behind the player's runner through the waypoint that the level's first camera follows.
class Race : public engine::Component {
 public:
  engine::Ref<engine::Transform> cameraTarget;
  float cameraDistance = 5.0f;  // behind the runner
  float cameraHeight = 3.2f;    // above it
  float lookAhead = 3.0f;       // the camera looks this far ahead of the runner

  bool started() const { return started_; }
  // Runners in race order: those across the line first, in the order they crossed, then the others by how far
  // they have come, the fallen last.
  std::vector<Charactor*> Standings() const;
  // The same, as the apps report it.
  struct Place {
    std::string name;
    int ranking = 0;
    std::string status;
    bool finished = false;
    bool player = false;
  };
  std::vector<Place> Places() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Begin();
  void Rank();
  void AimCamera(bool snap);

  std::vector<engine::Ref<Charactor>> runners_;
  engine::Ref<Charactor> player_;
  engine::Ref<RaceTrack> track_;
  engine::Ref<FinishLine> finish_;
  std::vector<engine::Ref<Charactor>> fallen_;  // off the track, falling
  bool started_ = false;
  int shownRanking_ = 0;
  glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace game
