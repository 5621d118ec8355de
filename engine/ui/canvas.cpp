/*
 * Fits UI canvases to the safe part of the screen and keeps per-world lists of awake and enabled
 * ones. The world-level setters remember the last screen size and insets and pass changes to
 * enabled canvases; OnEnable gives the remembered values to later ones. Setters only store values,
 * so transforms and children change at the next Layout.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

bool Usable(glm::vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }

// The world's enabled canvases and the screen size they were last told, so that telling it again costs nothing
// and a canvas enabled later is told at once.
struct EnabledCanvases {
  std::vector<Canvas*> canvases;
  std::optional<glm::vec2> screen;
  Insets insets;
};

struct AwokenCanvases {
  std::vector<Canvas*> canvases;
};

// NaN, infinite and negative insets count as 0, leaving the other edges in force.
float Clean(float inset) { return std::isfinite(inset) && inset > 0.0f ? inset : 0.0f; }

}  // namespace

void Canvas::Awake() {
  world().services().GetOrEmplace<AwokenCanvases>().canvases.push_back(this);
  Layout();
}

void Canvas::OnDestroy() {
  if (auto* awoken = world().services().Get<AwokenCanvases>()) std::erase(awoken->canvases, this);
}

// The live list, disabled canvases included; waking or destroying a canvas while looping over it
// invalidates the iteration.
const std::vector<Canvas*>& AwakeCanvases(World& world) {
  return world.services().GetOrEmplace<AwokenCanvases>().canvases;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  if (Usable(pixels)) screenSize_ = pixels;
}

void Canvas::SetSafeInsets(Insets pixels) {
  insets_ = {Clean(pixels.top), Clean(pixels.bottom), Clean(pixels.left), Clean(pixels.right)};
}

float Canvas::scaleFactor() const {
  if (!Usable(referenceResolution)) return 1.0f;
  const glm::vec2 screen = SafeRect().size();
  // The smaller ratio lets the whole reference area fit: 3840x1080 against 1920x1080 gives min(2,
  // 1) = 1.
  if (matchMode == ScreenMatchMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms lets doubling and halving cancel: ratios 2 and 0.5 at match 0.5 give
  // exp2(0.5 - 0.5) = 1, where a plain average gives 1.25.
  return std::exp2((1.0f - match) * logWidth + match * logHeight);
}

Rect Canvas::rect() const {
  // Dividing turns pixels into canvas units; the local scale set in Layout multiplies them back.
  const glm::vec2 size = SafeRect().size() / scaleFactor();
  return {-size * 0.5f, size * 0.5f};
}

void Canvas::Layout() {
  const float scale = scaleFactor();
  transform().SetPosition(glm::vec3(SafeRect().center(), 0.0f));
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform().SetLocalScale(glm::vec3(scale));
  LayOutChildren(object(), rect());
}

void Canvas::OnEnable() {
  EnabledCanvases& enabled = world().services().GetOrEmplace<EnabledCanvases>();
  enabled.canvases.push_back(this);
  // Until the world has been told a size, the canvas keeps its own.
  if (enabled.screen) SetScreenSize(*enabled.screen);
  SetSafeInsets(enabled.insets);
}

void Canvas::OnDisable() {
  if (auto* enabled = world().services().Get<EnabledCanvases>()) std::erase(enabled->canvases, this);
}

void SetScreenSize(World& world, glm::vec2 pixels) {
  if (!Usable(pixels)) return;
  EnabledCanvases& enabled = world.services().GetOrEmplace<EnabledCanvases>();
  if (enabled.screen == pixels) return;
  enabled.screen = pixels;
  for (Canvas* canvas : enabled.canvases) canvas->SetScreenSize(pixels);
}

void SetSafeInsets(World& world, Insets pixels) {
  EnabledCanvases& enabled = world.services().GetOrEmplace<EnabledCanvases>();
  if (enabled.insets == pixels) return;
  enabled.insets = pixels;
  for (Canvas* canvas : enabled.canvases) canvas->SetSafeInsets(pixels);
}

}  // namespace engine::ui
