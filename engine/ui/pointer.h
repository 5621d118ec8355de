#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::ui {

// Raycast targets: enabled images with raycastTarget set, and enabled buttons, on active objects whose canvas
// groups block raycasts. Screen points are pixels, origin bottom-left.

// Whether a raycast target covers the point: the finger is on the interface, not on the game behind it.
bool IsOverInterface(World& world, glm::vec2 screenPixels);

// Clicks what the pointer would: the topmost raycast target under the point receives it, and the first button on
// it or above it in the hierarchy is clicked if it is interactable. A target on top (a panel, a button that is
// switched off) keeps the click from whatever lies beneath. True when a button was clicked.
bool ClickAt(World& world, glm::vec2 screenPixels);

}  // namespace engine::ui
