#pragma once

#include "engine/scene/world.h"

namespace game {

// Gives the world what the lower game folders ask of the higher ones: the start-up object's services and first
// level, the controller's balls, exit tubes, line solids and interface, the game data's vibration.
void InstallGameWiring(engine::World& world);

}  // namespace game
