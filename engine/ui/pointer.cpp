#include "engine/ui/pointer.h"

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
  for (const Button* button : element.object->GetComponents<Button>()) {
    if (button->enabled()) return true;
  }
  return false;
}

// The topmost raycast target under the point, or null.
SceneObject* TargetAt(World& world, glm::vec2 screenPixels) {
  const std::vector<Element> elements = VisibleElements(world);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (IsRaycastTarget(*it) && it->rect->ContainsScreenPoint(screenPixels)) return it->object;
  }
  return nullptr;
}

}  // namespace

bool IsOverInterface(World& world, glm::vec2 screenPixels) { return TargetAt(world, screenPixels) != nullptr; }

bool ClickAt(World& world, glm::vec2 screenPixels) {
  SceneObject* target = TargetAt(world, screenPixels);
  if (!target) return false;
  Button* button = target->GetComponentInParent<Button>();
  if (!button || !button->IsInteractable()) return false;
  button->Click();
  return true;
}

}  // namespace engine::ui
