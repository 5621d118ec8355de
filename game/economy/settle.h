#pragma once
// Settling a level: the facts of the level that has just ended (game data, the player's choice, the best stars,
// the daily record and the shop's bonus) go through the outcome rule, and the outcome is written in one store
// batch, so that closing the game on the result screen keeps the win, its level numbers and its reward together.

#include "engine/scene/world.h"
#include "game/game/level_outcome.h"

namespace game {

// Decides and writes the outcome of the level now ending in `world`, reports it to the analytics and keeps it
// as the world's SettledLevel; the outcome.
const LevelOutcome& Settle(engine::World& world);

}  // namespace game
