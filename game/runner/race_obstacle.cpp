/*
 * Finds the runner through the rigid body that hit the block; only one in RUN dies, so other
 * statuses are left alone.
 */
#include "game/runner/race_obstacle.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/runner/charactor.h"

namespace game {

void RaceObstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.rigidbody) return;
  if (auto* runner = collision.rigidbody->object().GetComponent<Charactor>()) {
    if (runner->charactorStatus == CharactorStatus::RUN) runner->SetDie();
  }
}

}  // namespace game
