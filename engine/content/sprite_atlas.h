#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A rectangle of an atlas image in pixels, origin at the image's bottom-left corner, y up.
struct SpriteRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// One named picture inside an atlas image. A default Sprite (empty name) stands for "no sprite".
struct Sprite {
  std::string name;
  std::filesystem::path image;  // the atlas image file this sprite is cut from
  SpriteRect rect;
  glm::vec2 pivot{0.5f};   // fraction of the rect: (0, 0) bottom-left, (1, 1) top-right
  glm::vec4 border{0.0f};  // nine-slice insets in pixels: left, bottom, right, top

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// An image and the named rectangles in it; decoding the image is left to the renderer.
//   {"kind": "sprite_atlas", "image": "ui.png",
//    "sprites": [{"name": "ui_star", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
struct SpriteAtlas {
  std::filesystem::path image;  // resolved beside the atlas file
  std::vector<Sprite> sprites;  // in file order; names are unique

  const Sprite* Find(std::string_view name) const;
};

}  // namespace engine
