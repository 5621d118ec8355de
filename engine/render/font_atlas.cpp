#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_truetype.h>

#include "engine/platform/file_read.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/true_type_check.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 1;
// A glyph's distance field may be this many ems on a side; real Latin glyphs stay well inside it.
constexpr int kMaxGlyphPixels = static_cast<int>(4 * FontAtlas::kPixelsPerEm) + 2 * FontAtlas::kPadding;

struct Baked {
  char32_t codePoint = 0;
  int width = 0;
  int height = 0;
  int x = 0;  // place in the atlas, rows top-down while packing
  int y = 0;
  std::vector<std::uint8_t> bitmap;  // top-down
  FontGlyph glyph;
};

}  // namespace

std::vector<char32_t> FontAtlas::LatinCodePoints() {
  std::vector<char32_t> points;
  for (char32_t c = 32; c < 127; ++c) points.push_back(c);
  for (char32_t c = 160; c < 256; ++c) points.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) points.push_back(c);
  return points;
}

FontAtlas::FontAtlas() : info_(std::make_unique<stbtt_fontinfo>()) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& ttf, std::string& error) {
  const std::optional<std::string> text = ReadInputFile(ttf, error);
  if (!text) {
    error = "cannot read the font file " + ttf.string() + ": " + error;
    return nullptr;
  }
  auto atlas = Bake(std::vector<unsigned char>(text->begin(), text->end()), error);
  if (!atlas) error = ttf.string() + ": " + error;
  return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::vector<unsigned char> ttf, std::string& error,
                                           const std::vector<char32_t>& codePoints) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->ttf_ = std::move(ttf);
  stbtt_fontinfo& info = *atlas->info_;
  const std::span<const unsigned char> bytes(atlas->ttf_);
  const std::optional<TrueTypeLayout> layout = CheckTrueType(bytes, error);
  if (!layout) return nullptr;
  if (!stbtt_InitFont(&info, bytes.data(), 0)) {
    error = "not a TrueType font";
    return nullptr;
  }
  // The glyph of a code point; 0, the font's "missing" glyph, for one outside the font.
  const auto glyphOf = [&](char32_t c) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    return index > 0 && index < layout->glyphCount ? index : 0;
  };
  atlas->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas->ascent_ = static_cast<float>(ascent) * atlas->unitsToEm_;
  atlas->descent_ = static_cast<float>(descent) * atlas->unitsToEm_;
  atlas->lineGap_ = static_cast<float>(lineGap) * atlas->unitsToEm_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int capital = glyphOf('H');
  std::string capitalError;
  atlas->capHeight_ = capital > 0 && CheckTrueTypeGlyph(bytes, *layout, capital, capitalError) &&
                              stbtt_GetGlyphBox(&info, capital, &x0, &y0, &x1, &y1)
                          ? static_cast<float>(y1) * atlas->unitsToEm_
                          : 0.7f * atlas->ascent_;

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kPixelsPerEm);
  std::vector<Baked> baked;
  for (char32_t c : codePoints) {
    const int index = glyphOf(c);
    if (index == 0 && c != ' ') continue;
    if (!CheckTrueTypeGlyph(bytes, *layout, index, error)) return nullptr;
    int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &boxX0, &boxY0, &boxX1, &boxY1);
    if (boxX1 < boxX0 || boxY1 < boxY0 || boxX1 - boxX0 > kMaxGlyphPixels || boxY1 - boxY0 > kMaxGlyphPixels) {
      error = "glyph " + std::to_string(index) + " has a box of " + std::to_string(boxX1 - boxX0) + " x " +
              std::to_string(boxY1 - boxY0) + " pixels";
      return nullptr;
    }
    Baked b;
    b.codePoint = c;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    b.glyph.advance = static_cast<float>(advance) * atlas->unitsToEm_;
    int xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, static_cast<unsigned char>(kOnEdge),
                                           kDistanceScale, &b.width, &b.height, &xoff, &yoff);
    if (sdf) {
      b.bitmap.assign(sdf, sdf + static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
      stbtt_FreeSDF(sdf, nullptr);
      b.glyph.drawn = true;
      b.glyph.boxMin = {static_cast<float>(xoff) / kPixelsPerEm, -static_cast<float>(yoff + b.height) / kPixelsPerEm};
      b.glyph.boxMax = {static_cast<float>(xoff + b.width) / kPixelsPerEm, -static_cast<float>(yoff) / kPixelsPerEm};
    }
    baked.push_back(std::move(b));
  }
  if (baked.empty()) {
    error = "the font has none of the Latin letters";
    return nullptr;
  }

  // Shelves, tallest glyphs first.
  std::vector<Baked*> order;
  for (Baked& b : baked) {
    if (b.glyph.drawn) order.push_back(&b);
  }
  std::sort(order.begin(), order.end(), [](const Baked* a, const Baked* b) { return a->height > b->height; });
  const ShelfPacking packing = PackShelves(order, kAtlasWidth, kGap, [](const Baked* b) { return b->width; },
                                           [](const Baked* b) { return b->height; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->x = packing.places[i].x;
    order[i]->y = packing.places[i].top;
  }
  int height = 64;
  while (height < packing.usedHeight) height *= 2;
  atlas->width_ = kAtlasWidth;
  atlas->height_ = height;
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height), 0);
  const float w = static_cast<float>(kAtlasWidth);
  const float h = static_cast<float>(height);
  for (Baked* b : order) {
    for (int row = 0; row < b->height; ++row) {
      // Bottom-up rows: the glyph's top row lands highest.
      const int atlasRow = height - 1 - (b->y + row);
      std::memcpy(&atlas->pixels_[static_cast<std::size_t>(atlasRow) * kAtlasWidth + static_cast<std::size_t>(b->x)],
                  &b->bitmap[static_cast<std::size_t>(row) * static_cast<std::size_t>(b->width)],
                  static_cast<std::size_t>(b->width));
    }
    b->glyph.uvMin = {static_cast<float>(b->x) / w, static_cast<float>(height - b->y - b->height) / h};
    b->glyph.uvMax = {static_cast<float>(b->x + b->width) / w, static_cast<float>(height - b->y) / h};
  }
  for (Baked& b : baked) atlas->glyphs_.emplace(b.codePoint, b.glyph);
  if (auto it = atlas->glyphs_.find('?'); it != atlas->glyphs_.end()) atlas->fallback_ = it->second;
  return atlas;
}

const FontGlyph& FontAtlas::Find(char32_t codePoint) const {
  const auto it = glyphs_.find(codePoint);
  return it != glyphs_.end() ? it->second : fallback_;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) *
         unitsToEm_;
}

}  // namespace engine
