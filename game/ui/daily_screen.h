#pragma once
// The daily level's screen, reached from the level map: which designed level is today's (chosen by the local date,
// the same for every player that day), the bonus its first win of the day pays, and the streak of days won.
// Today's level plays like a replay: no progress key moves.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

// Builds the screen under `parent`; `onBack` closes it, `onPlay` runs just before today's level loads.
engine::SceneObject& BuildDailyScreen(engine::SceneObject& parent, std::function<void()> onBack,
                                      std::function<void()> onPlay);

}  // namespace game
