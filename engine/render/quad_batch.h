#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/text_layout.h"
#include "engine/ui/rect.h"

namespace engine {

class FontAtlas;

namespace ui {
class Image;
}

// How the quad shader colours a quad.
enum class QuadMode {
  Color = 0,       // the vertex colour alone
  Sprite = 1,      // the sprite texture, tinted
  Text = 2,        // the font's distance field: letters with a dark outline
  TextShadow = 3,  // the same, blurred: the soft shadow under letters
};

// Interface and label quads as the GPU takes them: two triangles a quad, colours straight (not premultiplied).
struct QuadVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  float mode = 0.0f;
};

// A quad of an interface image: the rectangle in its object's local units and the part of the texture it shows
// (uv, v up).
struct ImageQuad {
  ui::Rect local;
  ui::Rect uv;
};

// The quad of an image drawn over `rect` (its RectTransform's local rectangle): the whole sprite, or for a
// filled image the left fillAmount of both the rectangle and the sprite. Without a sprite the uv is empty and
// the quad is a plain tint. `textureSize` is the sprite's atlas image in pixels.
ImageQuad ImageQuadFor(const ui::Image& image, const ui::Rect& rect, glm::vec2 textureSize);

class QuadBatch {
 public:
  std::vector<QuadVertex> vertices;

  void Clear() { vertices.clear(); }
  // A quad with corners `local` taken through `toTarget` (to screen pixels, or to the world for labels).
  void Add(const glm::mat4& toTarget, const ui::Rect& local, const ui::Rect& uv, glm::vec4 color, QuadMode mode);
  // A text's glyphs, each with its shadow beneath.
  void AddText(const FontAtlas& font, const TextBlock& block, const glm::mat4& toTarget, glm::vec4 color);

 private:
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
