/*
 * Computes a rectangle from its parent's area and keeps it in step with the transform. Sizes are
 * worked out on demand by climbing the parents, while positions are stored in the transform and
 * refreshed by ApplyLayout. The screen queries combine the two, so they see the current size but
 * the last written position.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout.h"

namespace engine::ui {

Rect RectTransform::rect() const {
  const SceneObject* parent = object().parent();
  return RectIn(parent ? ChildArea(*parent) : Rect{});
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  // With a parent 1000 wide, anchors 0 and 1 and a sizeDelta of -40, the width is 960; a pivot of
  // 0.5 then puts min at -480.
  const glm::vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
  const glm::vec2 min = -pivot * size;
  return {min, min + size};
}

glm::vec2 RectTransform::AnchorPointIn(const Rect& parentRect) const {
  return parentRect.min + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Rect RectTransform::ScreenRect() const {
  const Rect local = rect();
  const glm::vec2 corners[] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
  glm::vec2 low(INFINITY);
  glm::vec2 high(-INFINITY);
  for (const glm::vec2& corner : corners) {
    const glm::vec2 screen(transform().TransformPoint(glm::vec3(corner, 0.0f)));
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return {low, high};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPixels) const {
  // Drawing is flat on the screen, so only the x-y part of the placement matters: solve
  // screen = origin + x * axisX + y * axisY for the local point.
  const glm::mat4 toScreen = transform().localToWorld();
  const glm::vec2 axisX(toScreen[0]);
  const glm::vec2 axisY(toScreen[1]);
  const glm::vec2 offset = screenPixels - glm::vec2(toScreen[3]);
  const float det = axisX.x * axisY.y - axisX.y * axisY.x;
  // A determinant near zero means the axes are parallel or have no length, so the division below
  // would give no usable point.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const glm::vec2 local((offset.x * axisY.y - offset.y * axisY.x) / det,
                        (axisX.x * offset.y - axisX.y * offset.x) / det);
  return rect().Contains(local);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  ApplyLayout();  // takes over any move of the transform first, which the new position then replaces
  anchoredPosition = position;
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  const SceneObject* parent = object().parent();
  ApplyLayout(parent ? ChildArea(*parent) : Rect{});
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
  Transform& placement = transform();
  glm::vec3 local = placement.localPosition();
  const glm::vec2 anchor = AnchorPointIn(parentRect);
  Transform* parent = placement.parent();
  if (placed_) {
    // A new parent makes the old local position no reference; taking the offset from the new
    // anchor makes the sums below return the same local x and y.
    if (placedParent_.get() != parent) {
      anchoredPosition = glm::vec2(local) - anchor;
    } else {
      // A transform moved from 100 to 130 since the last layout adds 30 here, whatever the anchor
      // did meanwhile.
      anchoredPosition += glm::vec2(local) - placedAt_;
    }
  }
  local.x = anchor.x + anchoredPosition.x;
  local.y = anchor.y + anchoredPosition.y;
  placement.SetLocalPosition(local);
  placed_ = true;
  placedAt_ = glm::vec2(local);
  placedParent_ = parent;
}

}  // namespace engine::ui
