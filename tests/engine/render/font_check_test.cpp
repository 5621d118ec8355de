/*
 * Feeds the font baker the game font whole, cut short and with single fields overwritten, and
 * checks that it either bakes or refuses with a reason. The file is read once into a shared
 * constant buffer, and each test alters a copy. Small helpers walk the font's big-endian table
 * directory to find the bytes to damage. The last test goes through loading from a path instead,
 * where the file system is what fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

std::filesystem::path FontPath() {
  const char* content = std::getenv("INKFALL_CONTENT");
  return std::filesystem::path(content ? content : "content") / "Fonts" / "Lato-Black.ttf";
}

const Bytes& GameFontBytes() {
  static const Bytes bytes = [] {
    std::ifstream in(FontPath(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Where the table directory entry of `tag` starts.
std::size_t DirectoryEntry(const Bytes& font, const char* tag) {
  // Font files store numbers high byte first, so bytes 0x00 0x11 here mean 17 tables.
  const std::size_t count = (font[4] << 8) | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    // The directory follows a 12-byte header with 16 bytes per table, so the third entry (i = 2)
    // starts at 44.
    const std::size_t entry = 12 + 16 * i;
    if (std::equal(tag, tag + 4, font.begin() + static_cast<std::ptrdiff_t>(entry))) return entry;
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

std::size_t TableOffset(const Bytes& font, const char* tag) {
  // An entry holds the tag, a checksum, the table's offset and its length, 4 bytes each; the
  // offset is therefore 8 bytes in.
  const std::size_t at = DirectoryEntry(font, tag) + 8;
  // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit an int
  // once moved up 24 bits.
  return (std::size_t{font[at]} << 24) | (std::size_t{font[at + 1]} << 16) | (std::size_t{font[at + 2]} << 8) |
         font[at + 3];
}

void Put16(Bytes& font, std::size_t at, unsigned value) {
  font[at] = static_cast<unsigned char>(value >> 8);
  font[at + 1] = static_cast<unsigned char>(value);
}

void Put32(Bytes& font, std::size_t at, unsigned value) {
  // High half first: 0x7FFFFFF0 is written as 7F FF FF F0.
  Put16(font, at, value >> 16);
  Put16(font, at + 2, value & 0xFFFF);
}

std::string BakeError(const Bytes& font) {
  std::string error;
  const auto atlas = FontAtlas::Bake(font, error);
  // The marker stands for success, so an empty result can only mean a refusal that gave no reason.
  return atlas ? "(baked)" : error;
}

TEST(FontCheck, TheGameFontPasses) {
  std::string error;
  EXPECT_NE(FontAtlas::Bake(GameFontBytes(), error), nullptr) << error;
}

TEST(FontCheck, EveryTruncationIsRefusedWithAReason) {
  const Bytes& whole = GameFontBytes();
  // Cuts through the directory, the metrics and the outlines alike.
  for (std::size_t length : {std::size_t{0}, std::size_t{11}, std::size_t{12}, std::size_t{100}, std::size_t{400},
                             whole.size() / 8, whole.size() / 3, whole.size() / 2, whole.size() * 9 / 10}) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string error = BakeError(cut);
    EXPECT_NE(error, "(baked)") << length << " bytes";
    EXPECT_FALSE(error.empty()) << length << " bytes";
  }
}

TEST(FontCheck, DamagedTablesAreRefusedByName) {
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
    const char* expected;
  };
  // The messages are compared whole, so rewording one in the baker means changing it here too.
  const Case cases[] = {
      {"glyf past the end", [](Bytes& f) { Put32(f, DirectoryEntry(f, "glyf") + 8, 0x7FFFFFF0); },
       "the 'glyf' table lies outside the file"},
      {"no cmap", [](Bytes& f) { f[DirectoryEntry(f, "cmap")] = 'x'; }, "the font has no 'cmap' table"},
      {"one unit per em", [](Bytes& f) { Put16(f, TableOffset(f, "head") + 18, 1); },
       "the font's units per em (1) are not from 16 to 16384"},
      {"loca format 7", [](Bytes& f) { Put16(f, TableOffset(f, "head") + 50, 7); },
       "the glyph location format 7 is unknown"},
      {"no metrics", [](Bytes& f) { Put16(f, TableOffset(f, "hhea") + 34, 0); },
       "the 'hmtx' table does not hold the metrics of every glyph"},
      {"far more glyphs", [](Bytes& f) { Put16(f, TableOffset(f, "maxp") + 4, 0xFFFF); },
       "the 'hmtx' table does not hold the metrics of every glyph"},
      {"CFF outlines", [](Bytes& f) { Put32(f, 0, 0x4F54544F); },
       "the font has CFF outlines; only TrueType outlines are read"},
  };
  for (const Case& c : cases) {
    // A fresh copy for every case keeps one case's damage out of the next.
    Bytes font = GameFontBytes();
    c.damage(font);
    EXPECT_EQ(BakeError(font), c.expected) << c.what;
  }
}

TEST(FontCheck, AFolderOrAMissingFileIsAnErrorNotAThrow) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load(FontPath().parent_path(), error), nullptr);
  EXPECT_NE(error.find("a folder stands where the file should be"), std::string::npos) << error;
  EXPECT_EQ(FontAtlas::Load(FontPath().parent_path() / "missing.ttf", error), nullptr);
  EXPECT_NE(error.find("the file does not exist"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
