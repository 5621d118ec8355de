#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

class FontAtlas;

// One glyph placed: its quad in the layout's units (y up) and its part of the font atlas.
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

struct TextBlock {
  std::string_view text;  // UTF-8; "\n" breaks a line
  float size = 40.0f;     // units per em
  ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
  ui::Rect area;     // the lines are placed inside it by the alignment
  bool wrap = true;  // break lines between words where they would leave the area's width
};

// Lays out a block of text: lines from the first line's ascent to the last line's descent, aligned in the area
// (a text wider or taller than the area overflows it, centred ones evenly); kerning from the font; code points
// the font lacks show as '?', bytes that are not UTF-8 as U+FFFD (so as '?' too). Appends to `out`.
void LayoutText(const FontAtlas& font, const TextBlock& block, std::vector<GlyphQuad>& out);

// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
