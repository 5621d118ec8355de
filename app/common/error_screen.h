#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// What the window shows when a level cannot be played: a dark panel over the frozen course with what went
// wrong, on a canvas above everything else, until the player closes the window.
void ShowErrorScreen(engine::World& world, const std::string& message);

}  // namespace app
