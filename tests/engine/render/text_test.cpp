#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/quad_batch.h"
#include "engine/render/text_label.h"
#include "engine/render/text_layout.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "tests/support/content_root.h"

namespace engine {
namespace {

// The shipped font, loaded once; null, with the reason reported once, when it cannot be read.
const FontAtlas* LoadGameFont() {
  // A local static runs its initialiser once, so a failed load is not tried again and later calls
  // return the same null.
  static const std::unique_ptr<FontAtlas> font = [] {
    std::string error;
    auto atlas = FontAtlas::Load(testing_support::ContentRoot() / "Fonts" / "Lato-Black.ttf", error);
    if (!atlas) ADD_FAILURE() << error;
    return atlas;
  }();
  return font.get();
}

// Dereferences without a check, so call it only after LoadGameFont has been seen to return
// non-null, as the fixture's SetUp does.
const FontAtlas& GameFont() { return *LoadGameFont(); }

// Layout cases need the font: without it they fail in SetUp rather than reading through a null atlas.
class TextLayout : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body.
  void SetUp() override { ASSERT_NE(LoadGameFont(), nullptr) << "the shipped font did not load"; }
};

std::vector<GlyphQuad> Layout(std::string_view text, ui::TextAnchor alignment, ui::Rect area, bool wrap = true) {
  std::vector<GlyphQuad> quads;
  // The size is fixed at 50, which is why the expectations below scale the font's per-em metrics
  // by 50.
  LayoutText(GameFont(), {text, 50.0f, alignment, area, wrap}, quads);
  return quads;
}

// How far the first glyph moved between two layouts. Both must hold at least one quad, because a
// size mismatch is reported but does not stop the call.
glm::vec2 Shift(const std::vector<GlyphQuad>& from, const std::vector<GlyphQuad>& to) {
  EXPECT_EQ(from.size(), to.size());
  return to.front().min - from.front().min;
}

TEST_F(TextLayout, AlignsTheLinesInTheirArea) {
  const ui::Rect area{{-300, -100}, {300, 100}};
  const auto upperLeft = Layout("Level 12", ui::TextAnchor::UpperLeft, area);
  const auto middleCenter = Layout("Level 12", ui::TextAnchor::MiddleCenter, area);
  const auto lowerRight = Layout("Level 12", ui::TextAnchor::LowerRight, area);
  ASSERT_EQ(upperLeft.size(), 7u);  // the space draws nothing
  const glm::vec2 full = Shift(upperLeft, lowerRight);
  // Centring should move the text half as far as aligning it to the opposite corner, on both axes.
  const glm::vec2 half = Shift(upperLeft, middleCenter);
  EXPECT_NEAR(half.x, full.x * 0.5f, 1e-3f);
  EXPECT_NEAR(half.y, full.y * 0.5f, 1e-3f);
  // The line's advance fills what the area leaves over, across and down.
  const float lineHeight = (GameFont().ascent() - GameFont().descent()) * 50.0f;
  EXPECT_NEAR(full.y, -(200.0f - lineHeight), 1e-3f);
  EXPECT_GT(full.x, 0.0f);
  EXPECT_LT(full.x, 600.0f);
  // Every glyph keeps its place relative to the others.
  for (std::size_t i = 0; i < upperLeft.size(); ++i) {
    // Shift looks at the first glyph alone; this shows that the rest of the line moved with it.
    EXPECT_NEAR(lowerRight[i].min.x - upperLeft[i].min.x, full.x, 1e-3f);
  }
}

TEST_F(TextLayout, WrapsBetweenWordsAndBreaksAtNewlines) {
  const ui::Rect narrow{{-200, -200}, {200, 200}};
  const auto wrapped = Layout("Draw a line to guide the balls", ui::TextAnchor::MiddleCenter, narrow);
  const auto unwrapped = Layout("Draw a line to guide the balls", ui::TextAnchor::MiddleCenter, narrow, false);
  const auto broken = Layout("Draw a line\nto guide", ui::TextAnchor::UpperLeft, narrow, false);
  // Lines, told apart by glyph tops more than half a line apart.
  auto baselines = [](const std::vector<GlyphQuad>& quads) {
    std::vector<float> tops;
    for (const GlyphQuad& q : quads) tops.push_back(q.max.y);
    std::sort(tops.begin(), tops.end());
    // The first top opens a line, and each large enough gap after it opens another; no quads means
    // no lines.
    std::size_t lines = tops.empty() ? 0 : 1;
    for (std::size_t i = 1; i < tops.size(); ++i) {
      // Half a line height at size 50, hence the factor 25. Tops within one line differ too, as
      // between a capital and a small letter, but their sorted neighbours should lie closer than
      // this.
      if (tops[i] - tops[i - 1] > GameFont().lineHeight() * 25.0f) ++lines;
    }
    return lines;
  };
  EXPECT_EQ(baselines(unwrapped), 1u);
  EXPECT_GE(baselines(wrapped), 2u);
  EXPECT_EQ(baselines(broken), 2u);
  // A quad includes the atlas padding around its glyph, so it may stick out of the area by that
  // much: pixels are divided by pixels per em, then scaled to size 50.
  const float padding = static_cast<float>(FontAtlas::kPadding) / FontAtlas::kPixelsPerEm * 50.0f;
  for (const GlyphQuad& q : wrapped) {
    EXPECT_GE(q.min.x, narrow.min.x - padding);
    EXPECT_LE(q.max.x, narrow.max.x + padding);
  }
  // One word wider than the area stays whole on its line.
  EXPECT_EQ(baselines(Layout("Unbreakable", ui::TextAnchor::MiddleCenter, {{-20, -20}, {20, 20}})), 1u);
}

TEST_F(TextLayout, ShowsWhatTheFontLacksAsQuestionMarks) {
  // Sequences of one, two and three bytes: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x80\xA2"), (std::u32string{U'a', U'\u00E9', U'\u2022'}));
  // Five bytes give five replacement characters: two that cannot start a sequence, a stray
  // continuation byte, and the two bytes of a sequence that ends early.
  EXPECT_EQ(DecodeUtf8("\xFF\xC0\xAF\xE2\x80"), (std::u32string(5, U'\uFFFD')));
  const ui::Rect area{{0, 0}, {400, 100}};
  const auto question = Layout("?", ui::TextAnchor::UpperLeft, area);
  const auto missing = Layout("\xE7\xA2\xB0", ui::TextAnchor::UpperLeft, area);  // a CJK character
  const auto broken = Layout("\xFF", ui::TextAnchor::UpperLeft, area);
  ASSERT_EQ(question.size(), 1u);
  ASSERT_EQ(missing.size(), 1u);
  ASSERT_EQ(broken.size(), 1u);
  // Equal texture corners mean that the same atlas glyph was drawn.
  EXPECT_EQ(missing[0].uvMin, question[0].uvMin);
  EXPECT_EQ(broken[0].uvMin, question[0].uvMin);
}

// The estimate the course lays its labels out by covers the font's own advances, and not by much more.
TEST_F(TextLayout, LabelExtentsCoverTheFontsAdvances) {
  for (const char* text : {"0 / 35", "36 / 35", "149 / 140", "X2", "X10", "+10", "-5", "IN", "OUT", "YOU", "0 -> 30"}) {
    float advance = 0.0f;
    for (const char32_t c : DecodeUtf8(text)) advance += GameFont().Find(c).advance;
    advance /= GameFont().capHeight();
    const glm::vec2 extent = TextLabelExtent(text, 1.0f);
    EXPECT_GE(extent.x, advance) << text;
    EXPECT_LE(extent.x, advance * 1.1f) << text;
  }
  EXPECT_EQ(TextLabelExtent("", 0.3f), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(TextLabelExtent("X2", 0.5f).x, 2.0f * TextLabelExtent("X2", 0.25f).x);
}

TEST(FontAtlas, RefusesWhatIsNotAFont) {
  std::string error;
  EXPECT_EQ(FontAtlas::Bake({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

// Every glyph's metrics; with `placed`, also where each lies in the atlas and the atlas's pixels.
void ExpectSameAtlas(const FontAtlas& a, const FontAtlas& b, bool placed = true) {
  if (placed) {
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_EQ(a.height(), b.height());
  }
  for (char32_t c : FontAtlas::LatinCodePoints()) {
    if (placed) {
      EXPECT_EQ(a.Find(c).uvMin, b.Find(c).uvMin) << static_cast<int>(c);
      EXPECT_EQ(a.Find(c).uvMax, b.Find(c).uvMax) << static_cast<int>(c);
    }
    EXPECT_EQ(a.Find(c).boxMin, b.Find(c).boxMin) << static_cast<int>(c);
    EXPECT_EQ(a.Find(c).boxMax, b.Find(c).boxMax) << static_cast<int>(c);
    EXPECT_EQ(a.Find(c).advance, b.Find(c).advance) << static_cast<int>(c);
    EXPECT_EQ(a.Find(c).drawn, b.Find(c).drawn) << static_cast<int>(c);
  }
  EXPECT_EQ(a.Kerning('A', 'V'), b.Kerning('A', 'V'));
  EXPECT_EQ(a.capHeight(), b.capHeight());
}

// The game's font ships baked beside it, so that no start bakes it; the atlas must be the font's own.
TEST(FontAtlas, TheShippedAtlasIsTheFontBaked) {
  const std::filesystem::path ttf = testing_support::ContentRoot() / "Fonts" / "Lato-Black.ttf";
  std::ifstream in(ttf, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto baked = FontAtlas::Bake(bytes, error);
  ASSERT_TRUE(baked) << error;
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("inkfall-no-font-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(empty);
  auto shipped = FontAtlas::Load(ttf, error, empty);
  ASSERT_TRUE(shipped) << error;
  // A load that found nothing beside the font baked it and kept it in the cache folder, for the taking.
  if (std::filesystem::exists(empty)) {
    ADD_FAILURE() << "no atlas of this font in " << ttf.parent_path() << "; move the one just baked into " << empty
                  << " there";
    return;
  }
#if defined(__EMSCRIPTEN__)
  // The web's standard library packs the glyphs in another order: the atlas it reads is the native bake, whole.
  ExpectSameAtlas(*baked, *shipped, false);
#else
  ExpectSameAtlas(*baked, *shipped);
#endif
}

TEST(FontAtlas, KeepsItsBakingInTheCacheUntilTheCacheIsDamaged) {
  // A copy of the font in a folder of its own: nothing baked lies beside it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("inkfall-font-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "fonts");
  const std::filesystem::path ttf = folder / "fonts" / "Lato-Black.ttf";
  std::filesystem::copy_file(testing_support::ContentRoot() / "Fonts" / "Lato-Black.ttf", ttf);
  const std::filesystem::path cache = folder / "cache";
  const auto same = [](const FontAtlas& a, const FontAtlas& b) { ExpectSameAtlas(a, b); };
  std::string error;
  auto baked = FontAtlas::Load(ttf, error, cache);
  ASSERT_TRUE(baked) << error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(cache)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  auto cached = FontAtlas::Load(ttf, error, cache);
  ASSERT_TRUE(cached);
  same(*baked, *cached);

  // Cut short, as by a full disk: baked again, and the cache mended.
  std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) / 2);
  auto rebaked = FontAtlas::Load(ttf, error, cache);
  ASSERT_TRUE(rebaked);
  same(*baked, *rebaked);
  auto mended = FontAtlas::Load(ttf, error, cache);
  ASSERT_TRUE(mended);
  same(*baked, *mended);
  std::filesystem::remove_all(folder);
}

TEST(ImageQuad, FilledImagesCutSpriteAndRectangleAlike) {
  World world;
  auto& image = world.CreateObject("bar").AddComponent<ui::Image>();
  image.sprite.name = "ui_pencil_bar";
  image.sprite.rect = {100, 50, 200, 40};
  const ui::Rect rect{{-100, -20}, {100, 20}};
  const glm::vec2 texture(1000, 500);

  image.SetFillAmount(0.25f);
  ImageQuad quad = ImageQuadFor(image, rect, texture);
  EXPECT_EQ(quad.local, rect);  // a simple image ignores the fill
  // Sprite pixels over texture size: x runs from 100 / 1000 to 300 / 1000, y from 50 / 500 to 90 /
  // 500.
  EXPECT_EQ(quad.uv, (ui::Rect{{0.1f, 0.1f}, {0.3f, 0.18f}}));

  image.type = ui::ImageType::Filled;
  quad = ImageQuadFor(image, rect, texture);
  // A quarter of the 200 width is 50, so the right edge falls at -50. The texture is cut by the
  // same share: 0.1 + 0.25 * 0.2 = 0.15.
  EXPECT_EQ(quad.local, (ui::Rect{{-100, -20}, {-50, 20}}));
  EXPECT_FLOAT_EQ(quad.uv.min.x, 0.1f);
  EXPECT_FLOAT_EQ(quad.uv.max.x, 0.15f);
  EXPECT_FLOAT_EQ(quad.uv.max.y, 0.18f);

  image.SetFillAmount(0.0f);
  // An empty bar still yields a quad, one of zero width.
  EXPECT_EQ(ImageQuadFor(image, rect, texture).local.size().x, 0.0f);
  image.sprite = {};  // a plain tint
  image.SetFillAmount(1.0f);
  EXPECT_EQ(ImageQuadFor(image, rect, texture).uv, ui::Rect{});
}

}  // namespace
}  // namespace engine
