#pragma once
// An exit tube: where a sub-level's balls are released.

#include "engine/render/text_label.h"
#include "game/core/base_behaviour.h"

namespace game {

// The tube a sub-level's balls are released in; shows how many are still to come.
class ExitTube : public BaseBehaviour {
 public:
  engine::Ref<engine::Transform> NumText;
  engine::Ref<engine::TextLabel> numTxt;
  float _scale = 1.0f;  // the tube's rest size: its local x scale when created

  // Shows remainBallNumber.
  void SetBallNum();

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
