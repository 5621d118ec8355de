/*
 * Keeps the fill amount within range and sizes an image's rectangle to its sprite on request.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (sprite.name.empty()) return;
  auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return;
  // Joining the anchors leaves sizeDelta alone to set the size, so a 64 x 32 sprite gives 64 x 32
  // canvas units.
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = {static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
}

}  // namespace engine::ui
