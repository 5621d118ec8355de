#pragma once

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// One interface object as it stands this frame, with what the canvas groups above it (and on it) make of it.
struct Element {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;
  float alpha = 1.0f;          // the groups' alphas multiplied
  bool interactable = true;    // no group switches interaction off
  bool blocksRaycasts = true;  // no group lets the pointer through
};

// Every active object with a RectTransform below the world's active canvases, in drawing order: canvases by
// sortingOrder (ties in hierarchy order), each one in hierarchy pre-order, so that a parent comes before its
// children and later siblings come after (and are drawn over) earlier ones. The pointers are good until the
// scene next changes.
std::vector<Element> VisibleElements(World& world);

}  // namespace engine::ui
