/*
 * Turns the bytes of one TrueType font into an atlas of signed-distance glyphs, or reads a
 * finished atlas back from disk. Load hashes the font and the baking constants into a file name,
 * tries that name in two folders, and falls back to Bake, whose result WriteCache keeps for later
 * starts. Both ways run Init first, since metrics and kerning come from the font itself and are
 * not in the cache. Bake rasterises glyphs, packs them on shelves and copies them into one pixel
 * array; Find and Kerning then answer lookups in em units.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <stb/stb_truetype.h>

#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/render/shelf_packer.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 1;

struct Baked {
  char32_t codePoint = 0;
  int width = 0;
  int height = 0;
  int x = 0;  // place in the atlas, rows top-down while packing
  int y = 0;
  std::vector<std::uint8_t> bitmap;  // top-down
  FontGlyph glyph;
};

// A glyph's distance field may be this many ems on a side; real Latin glyphs stay well inside it.
constexpr int kMaxGlyphPixels = static_cast<int>(4 * FontAtlas::kPixelsPerEm) + 2 * FontAtlas::kPadding;

// What a cache file was baked from and how: a change of either makes it stale.
std::uint64_t CacheKey(const std::vector<unsigned char>& ttf) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (unsigned char byte : ttf) mix(byte);
  for (float constant : {FontAtlas::kPixelsPerEm, static_cast<float>(FontAtlas::kPadding), FontAtlas::kOnEdge,
                         FontAtlas::kDistanceScale, static_cast<float>(kAtlasWidth), static_cast<float>(kGap)}) {
    unsigned char bytes[sizeof constant];
    std::memcpy(bytes, &constant, sizeof constant);
    for (unsigned char byte : bytes) mix(byte);
  }
  for (char32_t c : FontAtlas::LatinCodePoints()) mix(static_cast<unsigned char>(c & 0xff));
  return hash;
}

// CacheKey does not cover the record layout, so a change to the header or to FontGlyph needs a new
// tag here for older files to be turned down.
constexpr char kCacheMagic[8] = {'I', 'N', 'K', 'F', 'O', 'N', 'T', '1'};

}  // namespace

// Gives 95 + 96 + 9 = 200 points. The gap from 127 to 159 holds control codes, which have no shape
// to draw.
std::vector<char32_t> FontAtlas::LatinCodePoints() {
  std::vector<char32_t> points;
  for (char32_t c = 32; c < 127; ++c) points.push_back(c);
  for (char32_t c = 160; c < 256; ++c) points.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) points.push_back(c);
  return points;
}

// Constructor and destructor are defined here because unique_ptr needs the complete
// stbtt_fontinfo, which the header just declares.
FontAtlas::FontAtlas() : info_(std::make_unique<stbtt_fontinfo>()) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& ttf, std::string& error,
                                           const std::filesystem::path& cacheFolder) {
  const std::optional<std::string> text = ReadInputFile(ttf, error);
  if (!text) {
    error = "cannot read the font file " + ttf.string() + ": " + error;
    return nullptr;
  }
  std::vector<unsigned char> bytes(text->begin(), text->end());
  char name[40];
  std::snprintf(name, sizeof name, "font-%016llx.atlas", static_cast<unsigned long long>(CacheKey(bytes)));
  // The atlas shipped beside the font (baked when the font came in), else the one an earlier start kept: a font
  // changed since either was baked has another name, and is baked anew.
  for (const std::filesystem::path& folder : {ttf.parent_path(), cacheFolder}) {
    if (folder.empty()) continue;
    std::unique_ptr<FontAtlas> kept(new FontAtlas());
    kept->ttf_ = bytes;
    std::string ignored;
    // Init's message is dropped because Bake runs Init on the same bytes and reports it. An atlas
    // that fails here is thrown away whole, so the next folder starts from a new one.
    if (kept->Init(ignored) && kept->ReadCache(folder / name)) return kept;
  }
  const std::filesystem::path cache = cacheFolder.empty() ? std::filesystem::path() : cacheFolder / name;
  auto atlas = Bake(std::move(bytes), error);
  if (!atlas) {
    error = ttf.string() + ": " + error;
    return nullptr;
  }
  if (!cache.empty()) atlas->WriteCache(cache);
  return atlas;
}

// Needs ttf_ filled first, and ttf_ must stay unchanged afterwards: stb_truetype keeps a pointer
// to those bytes and reads them again for outlines and kerning. CheckTrueType comes before
// stbtt_InitFont because stb_truetype does not check the file's offsets against its length.
bool FontAtlas::Init(std::string& error) {
  stbtt_fontinfo& info = *info_;
  const std::optional<TrueTypeLayout> layout = CheckTrueType(ttf_, error);
  if (!layout) return false;
  layout_ = *layout;
  if (!stbtt_InitFont(&info, ttf_.data(), 0)) {
    error = "not a TrueType font";
    return false;
  }
  // One over the font's units per em: with 2048 units to the em, an ascent of 1536 becomes 0.75.
  unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * unitsToEm_;
  descent_ = static_cast<float>(descent) * unitsToEm_;
  lineGap_ = static_cast<float>(lineGap) * unitsToEm_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int capital = GlyphOf('H');
  std::string capitalError;
  // The top of the box of 'H' gives the capital height. A font without that letter, or with a bad
  // or empty outline for it, gets 0.7 of the ascent and still loads, its message kept out of
  // error.
  capHeight_ = capital > 0 && CheckTrueTypeGlyph(ttf_, layout_, capital, capitalError) &&
                       stbtt_GetGlyphBox(&info, capital, &x0, &y0, &x1, &y1)
                   ? static_cast<float>(y1) * unitsToEm_
                   : 0.7f * ascent_;
  return true;
}

int FontAtlas::GlyphOf(char32_t codePoint) const {
  // A character map can name a glyph the font does not hold, so an index past the count also
  // becomes 0.
  const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
  return index > 0 && index < layout_.glyphCount ? index : 0;
}

// The file: magic, width, height, glyph count, then per glyph its code point and FontGlyph, then the pixels.
// Little-endian with floats aligned to four bytes, as on every machine the game builds for (x86-64, WebAssembly),
// so the atlas shipped in content reads alike everywhere.
bool FontAtlas::ReadCache(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char magic[sizeof kCacheMagic] = {};
  std::int32_t width = 0, height = 0, count = 0;
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(&width), sizeof width);
  in.read(reinterpret_cast<char*>(&height), sizeof height);
  in.read(reinterpret_cast<char*>(&count), sizeof count);
  // The limits are checked before allocating: at most 1024 x 16384 bytes of pixels, 16 MiB,
  // whatever a damaged header says.
  if (!in || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 || width != kAtlasWidth || height < 1 ||
      height > 16 * kAtlasWidth || count < 1 || count > 4096)
    return false;
  std::unordered_map<char32_t, FontGlyph> glyphs;
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint32_t codePoint = 0;
    FontGlyph glyph;
    in.read(reinterpret_cast<char*>(&codePoint), sizeof codePoint);
    in.read(reinterpret_cast<char*>(&glyph), sizeof glyph);
    if (!in) return false;
    glyphs.emplace(static_cast<char32_t>(codePoint), glyph);
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // The file must end right after the pixels; a short one and one with extra bytes are both turned
  // down. Members are set past this point, so a failed read leaves them as they were.
  if (!in || in.peek() != std::char_traits<char>::eof()) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  glyphs_ = std::move(glyphs);
  if (auto it = glyphs_.find('?'); it != glyphs_.end()) fallback_ = it->second;
  return true;
}

void FontAtlas::WriteCache(const std::filesystem::path& file) const {
  // Written aside and renamed, so a start killed halfway never leaves half a file under the real name.
  std::error_code failed;
  std::filesystem::create_directories(file.parent_path(), failed);
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::int32_t width = width_, height = height_, count = static_cast<std::int32_t>(glyphs_.size());
    out.write(kCacheMagic, sizeof kCacheMagic);
    out.write(reinterpret_cast<const char*>(&width), sizeof width);
    out.write(reinterpret_cast<const char*>(&height), sizeof height);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    // In code point order with the padding zeroed: the same font always makes the same file.
    std::vector<char32_t> codePoints;
    for (const auto& entry : glyphs_) codePoints.push_back(entry.first);
    std::sort(codePoints.begin(), codePoints.end());
    for (const char32_t codePoint : codePoints) {
      const FontGlyph& glyph = glyphs_.at(codePoint);
      FontGlyph written;
      // FontGlyph ends in padding after its bool. Copying field by field, not the whole struct,
      // keeps stray padding bytes out of the file.
      std::memset(static_cast<void*>(&written), 0, sizeof written);
      written.uvMin = glyph.uvMin;
      written.uvMax = glyph.uvMax;
      written.boxMin = glyph.boxMin;
      written.boxMax = glyph.boxMax;
      written.advance = glyph.advance;
      written.drawn = glyph.drawn;
      const std::uint32_t code = static_cast<std::uint32_t>(codePoint);
      out.write(reinterpret_cast<const char*>(&code), sizeof code);
      out.write(reinterpret_cast<const char*>(&written), sizeof written);
    }
    out.write(reinterpret_cast<const char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
    if (!out) {
      LogWarning("render: cannot write the font cache " + partial.string() + "; the font is baked at every start");
      std::filesystem::remove(partial, failed);
      return;
    }
  }
  // The stream's scope has ended, so the file is closed before it is renamed.
  std::filesystem::rename(partial, file, failed);
  if (failed) LogWarning("render: cannot write the font cache " + file.string() + ": " + failed.message());
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::vector<unsigned char> ttf, std::string& error,
                                           const std::vector<char32_t>& codePoints) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->ttf_ = std::move(ttf);
  if (!atlas->Init(error)) return nullptr;
  stbtt_fontinfo& info = *atlas->info_;

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kPixelsPerEm);
  std::vector<Baked> baked;
  for (char32_t c : codePoints) {
    const int index = atlas->GlyphOf(c);
    // A code point the font lacks is left out and later answered by the fallback. The space is
    // kept even then, taking its advance from glyph 0.
    if (index == 0 && c != ' ') continue;
    if (!CheckTrueTypeGlyph(atlas->ttf_, atlas->layout_, index, error)) return nullptr;
    int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &boxX0, &boxY0, &boxX1, &boxY1);
    // kMaxGlyphPixels is 4 x 56 + 2 x 8 = 240. The box has no padding yet, so the field grows to
    // at most 256 on a side, well within the atlas width.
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
    // Null for a glyph without an outline, which stays undrawn but keeps its advance. With 160 on
    // the edge and 20 per pixel, the value falls to 0 at 8 pixels outside, just where the padding
    // ends, and reaches 255 less than 5 pixels inside.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, static_cast<unsigned char>(kOnEdge),
                                           kDistanceScale, &b.width, &b.height, &xoff, &yoff);
    if (sdf) {
      b.bitmap.assign(sdf, sdf + static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
      stbtt_FreeSDF(sdf, nullptr);
      b.glyph.drawn = true;
      // stb_truetype counts y downwards from the baseline, so signs flip and the bottom edge
      // becomes the minimum. With yoff -48 and height 56, the box runs from -8 / 56 to 48 / 56 em.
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
  // The pointers lead into baked, which must not grow from here on. Blanks take no room in the
  // atlas.
  for (Baked& b : baked) {
    if (b.glyph.drawn) order.push_back(&b);
  }
  std::sort(order.begin(), order.end(), [](const Baked* a, const Baked* b) { return a->height > b->height; });
  const ShelfPacking packing = PackShelves(
      order, kAtlasWidth, kGap, [](const Baked* b) { return b->width; }, [](const Baked* b) { return b->height; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->x = packing.places[i].x;
    order[i]->y = packing.places[i].top;
  }
  // Doubles from 64: a used height of 300 gives 512.
  int height = 64;
  while (height < packing.usedHeight) height *= 2;
  atlas->width_ = kAtlasWidth;
  atlas->height_ = height;
  // Zero is the value far outside an outline, so gaps and unused space read as empty.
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
    // The same flip as for the rows: a 40-pixel glyph at y 0 in an atlas 512 high spans v from 472
    // / 512 to 1.
    b->glyph.uvMin = {static_cast<float>(b->x) / w, static_cast<float>(height - b->y - b->height) / h};
    b->glyph.uvMax = {static_cast<float>(b->x + b->width) / w, static_cast<float>(height - b->y) / h};
  }
  // emplace keeps the first of repeated code points. Without a '?', fallback_ stays a default
  // glyph: undrawn, with no advance.
  for (Baked& b : baked) atlas->glyphs_.emplace(b.codePoint, b.glyph);
  if (auto it = atlas->glyphs_.find('?'); it != atlas->glyphs_.end()) atlas->fallback_ = it->second;
  return atlas;
}

const FontGlyph& FontAtlas::Find(char32_t codePoint) const {
  const auto it = glyphs_.find(codePoint);
  return it != glyphs_.end() ? it->second : fallback_;
}

// Asks the font and not the atlas, so an atlas read from the cache needs ttf_ too. The answer
// comes in font units and is scaled to ems.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) *
         unitsToEm_;
}

}  // namespace engine
