/*
 * Answers what lies under a screen point and turns finger presses into button clicks. Hover tests,
 * clicks and releases share one search for the topmost target, so they agree on what covers what.
 * ButtonPresses remembers between Down and Up which button each finger went down on, and Up asks
 * the same search again before clicking.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

bool IsRaycastTarget(const Element& element) {
  if (!element.blocksRaycasts) return false;
  for (const Image* image : element.object->GetComponents<Image>()) {
    if (image->enabled() && image->raycastTarget) return true;
  }
  // An enabled button counts even without an image, and even when it is not interactable; ButtonAt
  // sorts that out later.
  for (const Button* button : element.object->GetComponents<Button>()) {
    if (button->enabled()) return true;
  }
  return false;
}

// The topmost raycast target under the point, or null.
SceneObject* TargetAt(World& world, glm::vec2 screenPixels) {
  const std::vector<Element> elements = VisibleElements(world);
  // Back to front: the last element is taken as the topmost, so the first hit wins.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (IsRaycastTarget(*it) && it->rect->ContainsScreenPoint(screenPixels)) return it->object;
  }
  return nullptr;
}

}  // namespace

bool IsOverInterface(World& world, glm::vec2 screenPixels) { return TargetAt(world, screenPixels) != nullptr; }

Button* ButtonAt(World& world, glm::vec2 screenPixels) {
  SceneObject* target = TargetAt(world, screenPixels);
  Button* button = target ? target->GetComponentInParent<Button>() : nullptr;
  return button && button->IsInteractable() ? button : nullptr;
}

bool ClickAt(World& world, glm::vec2 screenPixels) {
  Button* button = ButtonAt(world, screenPixels);
  if (!button) return false;
  button->Click();
  return true;
}

void ButtonPresses::Down(World& world, int finger, glm::vec2 screenPixels) {
  // A touch that missed its lift (a source that lost it) starts over.
  std::erase_if(pressed_, [finger](const auto& press) { return press.first == finger; });
  if (Button* button = ButtonAt(world, screenPixels)) pressed_.emplace_back(finger, button);
}

bool ButtonPresses::Up(World& world, int finger, glm::vec2 screenPixels) {
  const auto press =
      std::find_if(pressed_.begin(), pressed_.end(), [finger](const auto& entry) { return entry.first == finger; });
  if (press == pressed_.end()) return false;
  Button* pressed = press->second.get();
  pressed_.erase(press);
  // The null test has to come first: with the pressed button gone and nothing under the finger,
  // both sides would be null and compare equal.
  if (!pressed || ButtonAt(world, screenPixels) != pressed) return false;
  pressed->Click();
  return true;
}

}  // namespace engine::ui
