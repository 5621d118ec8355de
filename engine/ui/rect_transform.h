#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect.h"

namespace engine::ui {

// The rectangle of an interface object, placed against its parent's rectangle (the parent's RectTransform, or
// the Canvas; a parent with neither offers an empty rectangle at its origin).
//
//   anchor rectangle  the part of the parent's rectangle between anchorMin and anchorMax (fractions, (0, 0) its
//                     bottom-left, (1, 1) its top-right); equal anchors make it a point
//   size              the anchor rectangle's size plus sizeDelta
//   pivot             the point of the own rectangle (fractions of it) that sits at the transform's position
//   anchoredPosition  where the pivot sits, relative to the anchor rectangle's point at the pivot fractions
//
// The transform stays the truth that game code moves and tweens. Each layout first takes over what happened to
// the transform since the previous one: a move is added to anchoredPosition, and after a re-parenting the
// transform's placement is kept and anchoredPosition recomputed for the new parent. Then it writes the
// transform's local x and y from anchoredPosition, so that anchored elements follow their parent's rectangle
// when it changes size (another screen, another sizeDelta). The local z, rotation and scale are never touched.
// The first layout of a rectangle (when it awakes) places the transform from anchoredPosition as content wrote it.
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The rectangle in its own local units, pivot at the origin, against the parent's rectangle as it is now.
  Rect rect() const;
  Rect RectIn(const Rect& parentRect) const;
  // The anchor rectangle's point at the pivot fractions, in the parent's local units.
  glm::vec2 AnchorPointIn(const Rect& parentRect) const;

  // Where the rectangle lies on the screen, in pixels (for an object below a canvas): the bounds of its four
  // corners. The transform is read as it is; lay out first if something changed since the last layout.
  Rect ScreenRect() const;
  // Whether the rectangle, rotated and scaled as it is drawn, covers a screen point. A rectangle squeezed to
  // nothing (a scale of 0) covers no point.
  bool ContainsScreenPoint(glm::vec2 screenPixels) const;

  // Sets anchoredPosition and places the transform at once.
  void SetAnchoredPosition(glm::vec2 position);

  // Lays this rectangle out now against its parent's rectangle (see the class comment).
  void ApplyLayout();
  void ApplyLayout(const Rect& parentRect);

 protected:
  void Awake() override { ApplyLayout(); }

 private:
  bool placed_ = false;
  glm::vec2 placedAt_{0.0f};     // the local x and y the last layout wrote
  Ref<Transform> placedParent_;  // the parent at the last layout
};

}  // namespace engine::ui
