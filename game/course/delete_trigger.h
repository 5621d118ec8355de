#pragma once
// The kill zone: balls that enter it leave play.

#include "engine/scene/component.h"

namespace game {

// A kill zone: any ball that enters it leaves play.
class DeleteTrigger : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
