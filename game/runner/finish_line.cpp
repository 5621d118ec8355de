/*
 * Turns a collider entering the finish trigger into a runner's result: the collider's rigid body
 * leads to the runner, whose place in the crossing order decides its status. Race::Standings reads
 * the same order.
 */
#include "game/runner/finish_line.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/game/data_manager.h"
#include "game/runner/charactor.h"

namespace game {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidbody();
  if (!body) return;
  if (auto* runner = body->object().GetComponent<Charactor>()) Cross(*runner);
}

void FinishLine::Cross(Charactor& runner) {
  if (runner.isReachEnd || runner.charactorStatus == CharactorStatus::DEAD) return;
  // The order is read before this runner joins it; appended earlier, even the first across would
  // get VICTORY1.
  runner.SetStatus(order_.empty() ? CharactorStatus::VICTORY : CharactorStatus::VICTORY1);
  runner.isReachEnd = true;
  order_.emplace_back(&runner);
  if (runner.isAI) return;
  int behind = 0;
  for (const Charactor* other : world().FindObjectsOfType<Charactor>()) {
    if (other != &runner && !other->isReachEnd) ++behind;
  }
  if (DataManager* data = DataManager::Instance()) data->collectBallNum = behind;
}

}  // namespace game
