/*
 * Builds a world holding one canvas of a chosen screen size, so a test can place rectangles and
 * compare their screen rectangles with numbers worked out by hand. Placements are copied into the
 * components by Add, and ScreenRectOf reads the result back.
 */
#pragma once
// Shared by the interface tests: a world with one canvas, and a helper that hangs laid-out rectangles on it.

#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace engine::ui::testing {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

class UiWorld {
 public:
  explicit UiWorld(glm::vec2 screen = {1080.0f, 1920.0f}) { canvas.SetScreenSize(screen); }

  // Without a parent the object hangs directly on the canvas.
  SceneObject& Add(const std::string& name, const Placement& placement, SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent ? parent : &canvasObject);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.SetAnchoredPosition(placement.position);
    rect.sizeDelta = placement.size;
    return object;
  }

  static Rect ScreenRectOf(const SceneObject& object) { return object.GetComponent<RectTransform>()->ScreenRect(); }

  // The order matters: both references below are initialised from this world, and the constructor
  // body then uses the canvas.
  World world;
  SceneObject& canvasObject = world.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

}  // namespace engine::ui::testing
