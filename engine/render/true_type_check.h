#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// stb_truetype reads a font without bounds checks, so every table it will touch is checked here first: the table
// directory, the metrics, the character map it picks and the kerning tables as a whole; glyph outlines one by one,
// as they are needed. Only TrueType outlines are accepted.
struct TrueTypeLayout {
  std::uint64_t glyf = 0;
  std::uint64_t glyfLength = 0;
  std::uint64_t loca = 0;
  bool longOffsets = false;
  int glyphCount = 0;
};

// The layout of a font that stb_truetype may open and query for glyph indices, metrics and kerning; nothing,
// with `error` saying what is wrong, otherwise.
std::optional<TrueTypeLayout> CheckTrueType(std::span<const unsigned char> font, std::string& error);

// Whether stb_truetype may read the outline of one glyph (and those it is built from). Glyph indices outside the
// font are refused too, as stb_truetype would read past its metrics.
bool CheckTrueTypeGlyph(std::span<const unsigned char> font, const TrueTypeLayout& layout, int glyph,
                        std::string& error);

}  // namespace engine
