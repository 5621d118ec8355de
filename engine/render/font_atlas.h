#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/true_type_check.h"

struct stbtt_fontinfo;

namespace engine {

// One glyph of the atlas. Boxes are in em units (y up) relative to the pen on the baseline, and include the
// distance field's padding, as does the uv rectangle.
struct FontGlyph {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  glm::vec2 boxMin{0.0f};
  glm::vec2 boxMax{0.0f};
  float advance = 0.0f;  // em
  bool drawn = false;    // false for blanks such as the space
};

// Signed-distance glyphs of one TrueType font, baked on the CPU for Latin text: printable ASCII, Latin-1 and
// common punctuation. A texel holds kOnEdge on the outline and changes by kDistanceScale per atlas pixel,
// rising inwards; kPixelsPerEm atlas pixels make an em. Rows run bottom-up (uv (0, 0) is the first byte).
class FontAtlas {
 public:
  static constexpr float kPixelsPerEm = 56.0f;
  static constexpr int kPadding = 8;
  static constexpr float kOnEdge = 160.0f;
  static constexpr float kDistanceScale = 20.0f;

  // Null, with `error` saying why, for a file that is missing or not a font. Baking takes a good part of a second,
  // so the atlas is read, under the font's hash ("font-<hash>.atlas"), from beside the font (content ships the
  // game's font baked) or else from the cache folder, where a bake is kept for later starts; a file that is
  // damaged or from another font is baked anew.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& ttf, std::string& error,
                                         const std::filesystem::path& cacheFolder = {});
  // Bakes the glyphs of `codePoints` that the font has.
  static std::unique_ptr<FontAtlas> Bake(std::vector<unsigned char> ttf, std::string& error,
                                         const std::vector<char32_t>& codePoints = LatinCodePoints());
  // Printable ASCII, Latin-1 and common punctuation.
  static std::vector<char32_t> LatinCodePoints();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The glyph for a code point, or the one for '?' when the atlas lacks it.
  const FontGlyph& Find(char32_t codePoint) const;
  // The pen's extra move between two code points, em.
  float Kerning(char32_t left, char32_t right) const;

  float ascent() const { return ascent_; }    // em above the baseline
  float descent() const { return descent_; }  // em, negative: below the baseline
  float lineGap() const { return lineGap_; }
  float capHeight() const { return capHeight_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  FontAtlas();
  bool Init(std::string& error);  // the font's metrics from ttf_, once the tables stb_truetype reads are checked
  int GlyphOf(char32_t codePoint) const;  // 0, the "missing" glyph, for one outside the font
  bool ReadCache(const std::filesystem::path& file);
  void WriteCache(const std::filesystem::path& file) const;

  std::vector<unsigned char> ttf_;
  std::unique_ptr<stbtt_fontinfo> info_;
  TrueTypeLayout layout_;
  float unitsToEm_ = 0.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineGap_ = 0.0f;
  float capHeight_ = 0.0f;
  std::unordered_map<char32_t, FontGlyph> glyphs_;
  FontGlyph fallback_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
