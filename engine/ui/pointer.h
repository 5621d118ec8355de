#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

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

class Button;

// The button a click at the point would reach, if it is interactable; null otherwise.
Button* ButtonAt(World& world, glm::vec2 screenPixels);

// Presses of fingers on buttons. A click is a press and a release on the same button: a finger that went down
// elsewhere, or slid off its button before lifting, clicks nothing.
class ButtonPresses {
 public:
  // Finger `finger` touched at the point; the button under it, if any, is the one it presses.
  void Down(World& world, int finger, glm::vec2 screenPixels);
  // Finger `finger` lifted at the point: its button is clicked if the point still reaches it. True when clicked.
  bool Up(World& world, int finger, glm::vec2 screenPixels);

 private:
  std::vector<std::pair<int, Ref<Button>>> pressed_;
};

}  // namespace engine::ui
