#pragma once
// "You finished every level!": shown once, over the win screen of the last designed level, with the player's
// totals (best stars over the designed levels, gold), before random play begins.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

// Builds the screen under `parent` (the level's interface); its button runs `onContinue`.
void ShowFinishedScreen(engine::SceneObject& parent, std::function<void()> onContinue);

}  // namespace game
