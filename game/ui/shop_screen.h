#pragma once
// The shop, opened from the pause panel and the level map: the catalogue's looks by kind (a tab each for ball
// skins, ink and ball trails), each as a tile with its preview, name and price. A tile pressed tries its look on:
// it shows big in the fitting panel and what is on the course wears it until the shop closes. The panel's button
// wears an owned look, or buys the one tried on after asking once; a look out of reach says how much is missing.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

// Builds the shop under `parent`; `onBack` runs when it is closed (it destroys nothing itself).
engine::SceneObject& BuildShop(engine::SceneObject& parent, std::function<void()> onBack);

}  // namespace game
