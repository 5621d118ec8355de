#pragma once
// An enter tube: collects balls for the next sub-level.

#include "engine/render/text_label.h"
#include "game/core/base_behaviour.h"

namespace game {

// The tube at the end of a sub-level's course: swallows every ball and stores it for the next sub-level.
class EnterTube : public BaseBehaviour {
 public:
  engine::Ref<engine::Transform> NumText;
  engine::Ref<engine::TextLabel> numTxt;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
