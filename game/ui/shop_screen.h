#pragma once
// The shop, opened from the pause panel and the level map: every look of the catalogue as a tile with its
// preview, name and price, in three rows (ball skins, ink, ball trails). A tile the player can afford buys the look
// and wears it; an owned one is worn at once; one out of reach shows its price in red and how much gold is missing.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

// Builds the shop under `parent`; `onBack` runs when it is closed (it destroys nothing itself).
engine::SceneObject& BuildShop(engine::SceneObject& parent, std::function<void()> onBack);

}  // namespace game
