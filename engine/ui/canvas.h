#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {
class World;
}

namespace engine::ui {

// The portrait screen an interface is laid out for, in pixels: a canvas's default reference, and the screen of a
// run that names none.
inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

// How a canvas scales the reference resolution onto the screen.
enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend the width and height ratios by matchWidthOrHeight
  Expand,              // the smaller ratio: the whole reference rectangle fits on any screen, the canvas grows
                       // beyond it in one direction
};

// The root of a screen-space interface. A canvas is a root object; everything below it is laid out in canvas
// units and lands on the screen in pixels (origin bottom-left, y up).
//
// Scaling: canvas units are those of the reference resolution. The scale factor blends the width ratio and the
// height ratio logarithmically, weighted by matchWidthOrHeight (0: follow the width, 1: the height):
//   scale = 2 ^ ((1 - m) * log2(screen.x / reference.x) + m * log2(screen.y / reference.y))
// With the default m = 0.5 that is sqrt(screen.x / reference.x * screen.y / reference.y): a 540 x 960 screen
// shows the 1080 x 1920 reference at half size, a taller 1080 x 2340 screen gets a canvas of about
// 978 x 2120 units, so that elements anchored to the edges keep to the edges. In Expand mode the scale is
// min(screen.x / reference.x, screen.y / reference.y): a layout that fits the reference fits every screen, a
// landscape 1280 x 720 screen gets a canvas of 3413 x 1920 units.
//
// Safe area: with insets (a notch, a home bar), the canvas scales and centres on the screen less the insets, so
// pieces anchored to an edge keep clear of what covers it; what fills the canvas stops there too.
//
// Placement: the canvas puts its own transform at the screen's centre with the scale factor as its scale. So
// for every object below a canvas, the world position of its transform is its position on the screen in pixels,
// and its local position is in canvas units relative to its parent.
class Canvas final : public Component {
 public:
  glm::vec2 referenceResolution = kReferenceResolution;
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  // Canvases with a higher order are drawn above (and receive the pointer before) lower ones; ties keep the
  // hierarchy order.
  int sortingOrder = 0;

  // The screen in pixels, as the window or the simulator last reported it; the reference resolution until then.
  glm::vec2 ScreenSize() const { return screenSize_.value_or(referenceResolution); }
  // Sizes that are not positive and finite are ignored: the canvas keeps the last good one.
  void SetScreenSize(glm::vec2 pixels);
  Insets SafeInsets() const { return insets_; }
  // Insets that are not finite or are negative count as none.
  void SetSafeInsets(Insets pixels);
  // The part of the screen the canvas lays out in, in pixels.
  Rect SafeRect() const { return insets_.Within(ScreenSize()); }

  float scaleFactor() const;
  // The canvas's own rectangle in canvas units, centred on its transform: the screen divided by the scale.
  Rect rect() const;

  // Places the canvas on the screen, then lays out every rectangle below it (see RectTransform).
  void Layout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // After the frame's updates and tweens, so that what moved this frame is drawn and hit where it now is.
  void LateUpdate() override { Layout(); }
  void OnDestroy() override;

 private:
  std::optional<glm::vec2> screenSize_;
  Insets insets_;
};

// Every canvas of the world that has awoken and is not destroyed, in the order they awoke: the interface's roots
// without a walk through the whole scene (thousands of balls) to find them.
const std::vector<Canvas*>& AwakeCanvases(World& world);

// Tells every enabled canvas of the world the screen size, and every canvas enabled later. The window calls it
// each frame; only a change reaches the canvases.
void SetScreenSize(World& world, glm::vec2 pixels);
// The same for the safe area's insets.
void SetSafeInsets(World& world, Insets pixels);

}  // namespace engine::ui
