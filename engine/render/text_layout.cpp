/*
 * Turns a block of UTF-8 text into textured glyph quads. LayoutText decodes the text, cuts it at
 * newlines and hands each paragraph to BreakParagraph, which wraps it at spaces. The lines it
 * collects are index ranges into the decoded text, and a second pass walks them from top to bottom
 * with a pen that applies advances and kerning. Wrapping works in em, so the area's width is
 * divided by the text size first and the glyph boxes are multiplied by it later.
 */
#include "engine/render/text_layout.h"

#include "engine/render/font_atlas.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Width in em of code points [begin, end), kerning included.
float Measure(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end) {
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    // The first glyph gets no kerning, just as in LayoutText's pen loop; the two must agree or
    // centred and right-aligned lines shift.
    if (i > begin) width += font.Kerning(text[i - 1], text[i]);
    width += font.Find(text[i]).advance;
  }
  return width;
}

// Adds at least one line even for an empty paragraph, so blank lines keep their height. A width of
// zero or less turns wrapping off. With 10 em available and spaces where the line measures 4, 9
// and 12, it breaks at 9.
void BreakParagraph(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end,
                    float widthEm, std::vector<Line>& lines) {
  std::size_t start = begin;
  while (widthEm > 0.0f && Measure(font, text, start, end) > widthEm) {
    // The last space at which the line still fits; failing that, the first space (a word longer than the line).
    std::size_t breakAt = end;
    for (std::size_t j = start + 1; j < end; ++j) {
      if (text[j] != ' ') continue;
      if (Measure(font, text, start, j) > widthEm) {
        if (breakAt == end) breakAt = j;
        break;
      }
      breakAt = j;
    }
    // No space is left to break at, so the rest overflows as one line; going on would add an empty
    // line after it.
    if (breakAt == end) break;
    lines.push_back({start, breakAt});
    start = breakAt;
    while (start < end && text[start] == ' ') ++start;
  }
  lines.push_back({start, end});
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t point = 0;
    // The smallest code point this length may encode. It rejects overlong forms: C0 80 decodes to
    // 0, below 0x80.
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead >> 5) == 0x6) {
      length = 2;
      point = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead >> 4) == 0xE) {
      length = 3;
      point = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead >> 3) == 0x1E) {
      length = 4;
      point = lead & 0x07u;
      least = 0x10000;
    }
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0u) == 0x80u;
      point = (point << 6) | (next & 0x3Fu);
    }
    valid = valid && point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    if (!valid) {
      out.push_back(kReplacement);
      // Skips one byte only, so a good character after a broken lead survives: E2 41 gives U+FFFD,
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

void LayoutText(const FontAtlas& font, const TextBlock& block, std::vector<GlyphQuad>& out) {
  // The negated comparison also turns away a NaN size.
  if (block.text.empty() || !(block.size > 0.0f)) return;
  const std::u32string text = DecodeUtf8(block.text);
  const float size = block.size;
  const float widthEm = block.wrap ? block.area.size().x / size : 0.0f;

  std::vector<Line> lines;
  std::size_t begin = 0;
  // Runs one step past the end to flush the last paragraph; "a\n" gives two lines.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      BreakParagraph(font, text, begin, i, widthEm, lines);
      begin = i + 1;
    }
  }

  // Relies on TextAnchor counting row by row from the upper left: 5 gives row 1, column 2, middle
  // right.
  const int anchor = static_cast<int>(block.alignment);
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const float lineStep = font.lineHeight() * size;
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineStep + (font.ascent() - font.descent()) * size;
  float top = block.area.max.y;
  if (row == 1) top = block.area.center().y + blockHeight * 0.5f;
  if (row == 2) top = block.area.min.y + blockHeight;

  float baseline = top - font.ascent() * size;
  for (const Line& line : lines) {
    const float width = Measure(font, text, line.begin, line.end) * size;
    float pen = block.area.min.x;
    if (column == 1) pen = block.area.center().x - width * 0.5f;
    if (column == 2) pen = block.area.max.x - width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += font.Kerning(text[i - 1], text[i]) * size;
      const FontGlyph& glyph = font.Find(text[i]);
      if (glyph.drawn) {
        out.push_back({{pen + glyph.boxMin.x * size, baseline + glyph.boxMin.y * size},
                       {pen + glyph.boxMax.x * size, baseline + glyph.boxMax.y * size},
                       glyph.uvMin,
                       glyph.uvMax});
      }
      pen += glyph.advance * size;
    }
    baseline -= lineStep;
  }
}

}  // namespace engine
