/*
 * Flattens the interface into one list in drawing order, rebuilt from the scene on every call.
 * VisibleElements picks the active outermost canvases, orders them by hierarchy place and then by
 * sortingOrder, and has Collect walk what lies below each. Collect passes the canvas groups'
 * settings down as it appends elements.
 */
#include "engine/ui/elements.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// `inherited` is a copy, so a group affects its own subtree and not its siblings: alpha 0.5 below
// alpha 0.5 gives 0.25.
void Collect(SceneObject& object, Element inherited, std::vector<Element>& out) {
  if (object.destroyed() || !object.activeInHierarchy()) return;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    inherited.alpha *= group->alpha();
    inherited.interactable = inherited.interactable && group->interactable;
    inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
  }
  // An object without a RectTransform adds no element, but its children are still visited with its
  // groups applied.
  if (auto* rect = object.GetComponent<RectTransform>()) {
    Element element = inherited;
    element.object = &object;
    element.rect = rect;
    out.push_back(element);
  }
  for (const auto& child : object.children()) Collect(*child, inherited, out);
}

// Where an object stands in hierarchy order: its own and each ancestor's place among their siblings, the root's first.
std::vector<std::size_t> HierarchyPlace(const World& world, const SceneObject& object) {
  // The walk goes upwards, so the indices are reversed afterwards; the third child of the second
  // root gets {1, 2}.
  std::vector<std::size_t> place;
  for (const SceneObject* at = &object; at; at = at->parent()) {
    const auto& siblings = at->parent() ? at->parent()->children() : world.roots();
    const auto found = std::find_if(siblings.begin(), siblings.end(), [at](const auto& s) { return s.get() == at; });
    place.push_back(static_cast<std::size_t>(found - siblings.begin()));
  }
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace

std::vector<Element> VisibleElements(World& world) {
  std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
  for (Canvas* canvas : AwakeCanvases(world)) {
    const SceneObject& object = canvas->object();
    if (!object.activeInHierarchy()) continue;
    // A canvas inside another is drawn with the outer one, in its place in the hierarchy.
    const SceneObject* parent = object.parent();
    if (!parent || !parent->GetComponentInParent<Canvas>()) placed.emplace_back(HierarchyPlace(world, object), canvas);
  }
  std::sort(placed.begin(), placed.end());
  std::vector<Canvas*> canvases;
  for (const auto& [place, canvas] : placed) canvases.push_back(canvas);
  // Stable, so equal orders keep the places sorted above: orders 0, 1, 0 draw first, third,
  // second.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Element> elements;
  for (Canvas* canvas : canvases) {
    for (const auto& child : canvas->object().children()) Collect(*child, Element{}, elements);
  }
  return elements;
}

}  // namespace engine::ui
