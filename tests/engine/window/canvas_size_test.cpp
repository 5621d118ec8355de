#include <gtest/gtest.h>

#include "engine/window/window.h"

namespace engine {
namespace {

TEST(CanvasRenderSize, FollowsThePixelRatioUpToItsCaps) {
  const struct {
    glm::dvec2 css;
    double ratio;
    glm::ivec2 pixels;
  } cases[] = {
      {{540, 960}, 1.0, {540, 960}},      // a desktop window: its own size
      {{540, 960}, 0.5, {540, 960}},      // zoomed out: never below one pixel per CSS pixel
      {{390, 844}, 2.0, {780, 1688}},     // a phone at 2×
      {{390, 844}, 3.0, {780, 1688}},     // at 3×: capped at 2×
      {{1024, 1366}, 2.0, {1095, 1461}},  // a tablet: capped at the pixel budget, same shape
      {{0, 844}, 3.0, {1, 1}},            // hidden
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanvasRenderSize(c.css, c.ratio), c.pixels) << c.css.x << "x" << c.css.y << " at " << c.ratio;
    const glm::ivec2 pixels = CanvasRenderSize(c.css, c.ratio);
    EXPECT_LE(double(pixels.x) * pixels.y, kMaxCanvasPixels * 1.01);
  }
}

}  // namespace
}  // namespace engine
