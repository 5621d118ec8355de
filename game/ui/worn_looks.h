#pragma once
// Puts the looks the player wears on what is already in the world: every ball in play and its trail, every bar
// and the pencil trail. What comes into play later is dressed where it is made.

namespace engine {
class World;
}

namespace game {

void WearChosenLooks(engine::World& world);

}  // namespace game
