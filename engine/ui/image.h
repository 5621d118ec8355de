#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/sprite_atlas.h"
#include "engine/scene/component.h"

namespace engine::ui {

// Simple draws the whole sprite over the rectangle; Filled draws only its left part, fillAmount of the width
// (sprite and rectangle cut alike), as gauges do. Content names the field "imageType": "type" names the component.
enum class ImageType { Simple, Filled };

// A sprite drawn over its object's RectTransform, tinted by color (and faded by the canvas groups above it).
class Image final : public Component {
 public:
  // What is drawn; without one (a default Sprite) the rectangle is filled with `color`, as a plain tint.
  Sprite sprite;
  // A sprite named by content without reading its atlas when the layout is read (art may come later):
  // ResolveSprites fills `sprite` from these while it is still empty.
  std::string atlas;
  std::string spriteName;

  glm::vec4 color{1.0f};
  ImageType type = ImageType::Simple;
  // Whether the image takes the pointer: it then counts for IsOverInterface and can stop a click from reaching
  // what lies beneath.
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Kept within [0, 1]; anything else (NaN included) is brought to the nearest end, NaN to 0.
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's pixels (both anchors at anchorMin, sizeDelta = the sprite's size), as
  // canvas units. Nothing happens without a sprite or without a RectTransform.
  void SetNativeSize();

 protected:
  // Content writes the fill directly; bring it within range like any other.
  void Awake() override { SetFillAmount(fillAmount_); }

 private:
  friend void RegisterUiComponents(ComponentRegistry& registry);
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
