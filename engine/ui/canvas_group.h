#pragma once

#include "engine/content/component_registry.h"
#include "engine/scene/component.h"

namespace engine::ui {

// Settings shared by an object and everything below it. Nested groups combine: alphas multiply, and any group
// that is not interactable (or does not block raycasts) switches that off for its whole subtree.
class CanvasGroup final : public Component {
 public:
  // Buttons below take clicks.
  bool interactable = true;
  // Elements below take the pointer at all; without it the pointer passes through to what lies beneath.
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  // Kept within [0, 1]; NaN counts as 0.
  void SetAlpha(float alpha);

 protected:
  // Content writes the alpha directly; bring it within range like any other.
  void Awake() override { SetAlpha(alpha_); }

 private:
  friend void RegisterUiComponents(ComponentRegistry& registry);
  float alpha_ = 1.0f;
};

}  // namespace engine::ui
