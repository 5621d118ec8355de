/*
 * Hands balls that enter its trigger to the game to be retired; other objects pass through
 * unaffected.
 */
#include "game/course/delete_trigger.h"

#include "engine/physics/collider.h"
#include "game/course/course_effects.h"
#include "game/game/game.h"

namespace game {

void DeleteTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsBall(other.object())) return;
  if (Game* game = Game::Instance()) game->RetireBall(other.object());
}

}  // namespace game
