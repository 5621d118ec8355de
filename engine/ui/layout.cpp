/*
 * Places interface rectangles from the top down: each rectangle is set before the recursion hands
 * its area to the children below it. UpdateLayout starts that walk at the root itself unless a
 * canvas is found for it, whose own Layout() then does the job.
 */
#include "engine/ui/layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect ChildArea(const SceneObject& object) {
  if (const auto* rect = object.GetComponent<RectTransform>()) return rect->rect();
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->rect();
  return {};
}

void LayOutChildren(SceneObject& parent, const Rect& area) {
  for (const auto& child : parent.children()) {
    if (child->destroyed()) continue;
    Rect childArea;
    if (auto* rect = child->GetComponent<RectTransform>()) {
      rect->ApplyLayout(area);
      // Same result as rect(), without climbing the ancestors again for each child.
      childArea = rect->RectIn(area);
    } else if (const auto* canvas = child->GetComponent<Canvas>()) {
      childArea = canvas->rect();
    }
    LayOutChildren(*child, childArea);
  }
}

void UpdateLayout(SceneObject& root) {
  if (auto* canvas = root.GetComponentInParent<Canvas>()) {
    canvas->Layout();
    return;
  }
  Rect area = ChildArea(root);
  if (auto* rect = root.GetComponent<RectTransform>()) {
    rect->ApplyLayout();
    area = rect->rect();
  }
  LayOutChildren(root, area);
}

}  // namespace engine::ui
