#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Charactor;

// The end of the race: the first runner across wins (VICTORY), the others who make it get VICTORY1; every one
// has reached its end. When the player's runner crosses, the runners still behind it are what it collected.
class FinishLine : public engine::Component {
 public:
  // Runners in the order they crossed.
  const std::vector<engine::Ref<Charactor>>& order() const { return order_; }
  void Cross(Charactor& runner);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<Charactor>> order_;
};

}  // namespace game
