#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/ai_opt.h"

namespace game {

class Charactor;
class RaceTrack;

// Steers a runner by its timing table: it presses (steers towards the way clear of obstacles and gaps ahead in
// its lane) and releases (runs straight along the track) in turn, entry after entry, round and round.
class AIController : public engine::Component {
 public:
  engine::Ref<Charactor> charactor;           // on its own object, found before the first frame
  engine::Ref<engine::Animator> animator;     // on its object or below, found when created
  static const std::vector<AIOpt> aiOptList;  // shared by every AI runner
  std::vector<float> pressP;
  std::vector<float> unPressP;
  float lane = 0.0f;  // world units right of the track's middle that it keeps to when the way is clear

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<RaceTrack> track_;
  std::size_t entry_ = 0;
  bool pressing_ = true;
  float phaseLeft_ = 0.0f;  // seconds
};

}  // namespace game
