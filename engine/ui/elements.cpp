/*
 * Flattens a world's interface trees into one list in drawing order. It keeps the outermost
 * canvases, sorts them by sortingOrder, and walks the children of each depth first, handing the
 * combined group settings down the tree.
 */
#include "engine/ui/elements.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void Collect(SceneObject& object, Element inherited, std::vector<Element>& out) {
  if (object.destroyed() || !object.activeInHierarchy()) return;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    inherited.alpha *= group->alpha();
    inherited.interactable = inherited.interactable && group->interactable;
    inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
  }
  // An object without a RectTransform adds no element, yet its groups still apply and its children
  // are still visited.
  if (auto* rect = object.GetComponent<RectTransform>()) {
    Element element = inherited;
    element.object = &object;
    element.rect = rect;
    out.push_back(element);
  }
  for (const auto& child : object.children()) Collect(*child, inherited, out);
}

}  // namespace

std::vector<Element> VisibleElements(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
    // A canvas inside another is drawn with the outer one, in its place in the hierarchy.
    const SceneObject* parent = canvas->object().parent();
    if (!parent || !parent->GetComponentInParent<Canvas>()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Element> elements;
  for (Canvas* canvas : canvases) {
    for (const auto& child : canvas->object().children()) Collect(*child, Element{}, elements);
  }
  return elements;
}

}  // namespace engine::ui
