#pragma once
// How a course part shows what it is doing: its meshes keep their shape and take a colour.

#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
}

namespace game {

// The accent every moving part wears (content's "Materials/Moving"), and the lit accent of a part that is acting
// now: a bumper kicking, a plate weighed down, a bucket tipping, a fan or a magnet at work.
inline constexpr glm::vec4 kAccent{0.58f, 0.36f, 0.95f, 1.0f};
inline constexpr glm::vec4 kAccentLit{1.0f, 0.78f, 0.3f, 1.0f};

// Gives the meshes of `part` and of everything under it `colour` (each keeping its own opacity), through a copy
// of its own material (the level's other parts share the original). Costs nothing when they wear it already.
void Tint(engine::SceneObject& part, const glm::vec4& colour);

}  // namespace game
