/*
 * Turns interface images and texts into one flat list of triangle vertices for the quad shader.
 * ImageQuadFor works out which rectangle and which part of the texture an image shows; Add
 * transforms a quad and appends it; AddText lays out glyphs and sends each through Add. Vertices
 * stay in the order they were added.
 */
#include "engine/render/quad_batch.h"

#include "engine/render/font_atlas.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// The soft shadow sits a little below and right of the letters, in em.
constexpr glm::vec2 kShadowOffset{0.025f, -0.07f};
constexpr float kShadowAlpha = 0.35f;

}  // namespace

ImageQuad ImageQuadFor(const ui::Image& image, const ui::Rect& rect, glm::vec2 textureSize) {
  ImageQuad quad{rect, {}};
  const SpriteRect& s = image.sprite.rect;
  // The size test also keeps the divisions below from dividing by zero.
  const bool hasSprite = !image.sprite.name.empty() && textureSize.x > 0 && textureSize.y > 0;
  if (hasSprite) {
    quad.uv = {glm::vec2(static_cast<float>(s.x), static_cast<float>(s.y)) / textureSize,
               glm::vec2(static_cast<float>(s.x + s.width), static_cast<float>(s.y + s.height)) / textureSize};
  }
  if (image.type == ui::ImageType::Filled) {
    const float fill = image.fillAmount();
    quad.local.max.x = rect.min.x + rect.size().x * fill;
    // Cutting both by the same fraction crops the sprite instead of squeezing it: at fill 0.25 a
    // rectangle from x 100 to 300 ends at 150, and u from 0.2 to 0.6 ends at 0.3.
    quad.uv.max.x = quad.uv.min.x + quad.uv.size().x * fill;
  }
  return quad;
}

void QuadBatch::Add(const glm::mat4& toTarget, const ui::Rect& local, const ui::Rect& uv, glm::vec4 color,
                    QuadMode mode) {
  const float m = static_cast<float>(mode);
  auto corner = [&](float fx, float fy) {
    const glm::vec2 p(fx > 0 ? local.max.x : local.min.x, fy > 0 ? local.max.y : local.min.y);
    const glm::vec2 t(fx > 0 ? uv.max.x : uv.min.x, fy > 0 ? uv.max.y : uv.min.y);
    return QuadVertex{glm::vec3(toTarget * glm::vec4(p, 0.0f, 1.0f)), t, color, m};
  };
  const QuadVertex a = corner(0, 0), b = corner(0, 1), c = corner(1, 1), d = corner(1, 0);
  vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void QuadBatch::AddText(const FontAtlas& font, const TextBlock& block, const glm::mat4& toTarget, glm::vec4 color) {
  glyphs_.clear();
  LayoutText(font, block, glyphs_);
  // The offset scales with the text: at size 40 it is 1 to the right and 2.8 down.
  const glm::vec2 shadow = kShadowOffset * block.size;
  const glm::vec4 shadowColor(0.0f, 0.0f, 0.0f, kShadowAlpha * color.a);
  // All shadows go in before the first letter, so no shadow lands on a neighbouring glyph.
  for (const GlyphQuad& g : glyphs_) {
    Add(toTarget, {g.min + shadow, g.max + shadow}, {g.uvMin, g.uvMax}, shadowColor, QuadMode::TextShadow);
  }
  for (const GlyphQuad& g : glyphs_) Add(toTarget, {g.min, g.max}, {g.uvMin, g.uvMax}, color, QuadMode::Text);
}

}  // namespace engine
