/*
 * Shapes and paints here are closures that Picture::Fill evaluates at every pixel centre: the
 * shape's signed distance becomes coverage, and the paint is asked for a colour only where
 * coverage is above zero. The factories capture their arguments by value, so shapes can be nested
 * and outlive what they were built from. Blending works on premultiplied pixels, and WritePng
 * converts them back to straight alpha. Font::Text bakes a line of glyphs into one distance grid,
 * so text then combines with the other shapes like any of them.
 */
#include "tools/atlas/raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace atlas {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// Pixels start as transparent black. Both sizes are widened before the product, so it is not
// computed in int.
Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Picture::Fill(const Shape& shape, const Paint& paint, float blur) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A point on the edge gets coverage 0.5. With blur 1 the ramp runs from distance -0.5 (full)
      // to 0.5 (none); with blur 8 it runs from -4 to 4. The floor keeps a blur of zero from
      // dividing by zero.
      const float coverage = std::clamp(0.5f - shape(p) / std::max(blur, 1e-3f), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      const glm::vec4 c = paint(p);
      const float a = c.a * coverage;
      glm::vec4& dst =
          pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      // Source-over with premultiplied colour: white at alpha 0.5 over an empty pixel stores 0.5
      // in all four channels, and a second coat brings them to 0.75.
      dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
    }
  }
}

bool Picture::WritePng(const std::filesystem::path& file) const {
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4 p = pixels_[i];
    // PNG stores straight alpha, so the colour is divided by its alpha again. Nearly empty pixels
    // become black instead of dividing by almost zero.
    const glm::vec3 straight = p.a > 1e-5f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
    for (int c = 0; c < 3; ++c)
      bytes[i * 4 + static_cast<std::size_t>(c)] =
          static_cast<unsigned char>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255.0f));
    bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f));
  }
  // The last argument is the row stride in bytes, with rows packed without padding. stb returns 0
  // on failure.
  return stbi_write_png(file.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

// Channels are unpacked from 0xRRGGBB: 0xFF8A1E gives 255, 138 and 30, so about (1.0, 0.54, 0.12).
glm::vec4 Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Paint Solid(glm::vec4 color) {
  return [color](glm::vec2) { return color; };
}

Paint Vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  // Alpha is mixed along with the colour, so a gradient can also fade out. y0 and y1 must differ,
  // because their difference is the divisor.
  return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint Radial(glm::vec4 inner, glm::vec4 outer, glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::distance(p, center) / radius, 0.0f, 1.0f)); };
}

Shape RoundedBox(glm::vec2 center, glm::vec2 halfSize, float radius) {
  return [=](glm::vec2 p) {
    // q is measured from the box shrunk by the radius. With halfSize (50, 20) and radius 10, the
    // centre gives q = (-40, -10) and distance -20, while the square corner gives q = (10, 10) and
    // 14.1 - 10 = 4.1, so it is cut off.
    const glm::vec2 q = glm::abs(p - center) - halfSize + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Circle(glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::distance(p, center) - radius; };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 ab = b - a;
    // t is the nearest position along the segment, 0 at a and 1 at b; clamping it makes the ends
    // round. The floor on the divisor lets a and b coincide, which yields a plain circle.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t) - radius;
  };
}

Shape Polygon(std::vector<glm::vec2> v) {
  return [v = std::move(v)](glm::vec2 p) {
    // d holds a squared distance until the end, so one square root serves all edges. The list must
    // hold at least one corner.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const glm::vec2 e = v[j] - v[i];
      const glm::vec2 w = p - v[i];
      const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Even-odd test: inside flips for each edge that spans p.y and lies on one given side of p.
      // One end of the span is inclusive and the other exclusive, so a corner shared by two edges
      // is not counted twice. Rising and falling edges have mirrored conditions, which is why
      // either winding works.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
  };
}

Shape Star(glm::vec2 center, float outerRadius, float innerRadius) {
  std::vector<glm::vec2> corners;
  for (int i = 0; i < 10; ++i) {
    // Minus a quarter turn is straight up in y-down space. Steps of 36 degrees alternate between
    // the outer and inner radius, giving five points.
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    corners.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(corners));
}

Shape Arc(glm::vec2 center, float radius, float thickness, float a0, float a1) {
  return [=](glm::vec2 p) {
    const glm::vec2 q = p - center;
    // atan2 yields -pi to pi, so the angle is shifted by whole turns into [a0, a0 + 2 pi) before
    // it is compared with a1. With a0 = -0.3 pi, straight up (-0.5 pi) becomes 1.5 pi and falls in
    // the gap if a1 is 1.3 pi.
    float a = std::atan2(q.y, q.x);
    while (a < a0) a += 2.0f * kPi;
    while (a >= a0 + 2.0f * kPi) a -= 2.0f * kPi;
    if (a <= a1) return std::abs(glm::length(q) - radius) - thickness * 0.5f;
    // Beyond the span the nearest part is one of the two ends, so measuring to those points gives
    // the stroke round caps.
    const glm::vec2 e0 = center + radius * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = center + radius * glm::vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::distance(p, e0), glm::distance(p, e1)) - thickness * 0.5f;
  };
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside. A point at -5 in a and -2 in b becomes max(-5, 2) =
  // 2, which is outside.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape shape, float pixels) {
  // Lowering all distances moves the edge outwards: a point 3 pixels outside is 1 pixel inside
  // after growing by 4.
  return [shape = std::move(shape), pixels](glm::vec2 p) { return shape(p) - pixels; };
}

Shape Move(Shape shape, glm::vec2 offset) {
  return [shape = std::move(shape), offset](glm::vec2 p) { return shape(p - offset); };
}

// stb_truetype keeps a pointer into the font data, so bytes_ must stay unchanged for as long as
// info_ is used.
Font::Font(const std::filesystem::path& ttf) : info_(std::make_unique<stbtt_fontinfo>()) {
  std::ifstream in(ttf, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be read leaves bytes_ empty. The size test comes first, so stb is not given
  // such a buffer, and ok_ stays false.
  ok_ = bytes_.size() > 12 && stbtt_InitFont(info_.get(), bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the full type
// to delete it.
Font::~Font() = default;

float Font::Measure(const std::string& text, float pixelHeight) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelHeight);
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    // Each char is passed as one codepoint. This advance and kerning must match the pen movement
    // in Text, or the line will no longer be centred.
    stbtt_GetCodepointHMetrics(info_.get(), text[i], &advance, &bearing);
    width += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      width += static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), text[i], text[i + 1])) * scale;
  }
  return width;
}

Shape Font::Text(const std::string& text, float pixelHeight, glm::vec2 center, float reach) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelHeight);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1);
  // Font units run upwards from the baseline, so the top of the H is the capital height. If that
  // is 70 pixels and center.y is 100, the baseline goes to 135 and capitals span 65 to 135.
  const float capHeight = static_cast<float>(y1) * scale;
  const float width = Measure(text, pixelHeight);
  const glm::vec2 origin(center.x - width * 0.5f, center.y + capHeight * 0.5f);  // pen on the baseline

  // One field over the whole line: each glyph's distances merged, inside wins.
  const int padding = static_cast<int>(std::ceil(reach));
  // Each glyph brings its own padding, and the grid adds as much again on both sides. For width
  // 200, pixelHeight 100 and reach 12 it is 248 by 198 cells, with its top 124 above the baseline
  // and 74 left below.
  const int fieldWidth = static_cast<int>(std::ceil(width)) + 4 * padding;
  const int fieldHeight = static_cast<int>(std::ceil(pixelHeight * 1.5f)) + 4 * padding;
  const glm::vec2 fieldOrigin = origin - glm::vec2(2.0f * padding, pixelHeight + 2.0f * padding);
  // Cells that no glyph touches keep reach, meaning far outside. The grid is shared, so copying
  // the returned shape does not copy the field.
  auto field = std::make_shared<std::vector<float>>(static_cast<std::size_t>(fieldWidth * fieldHeight), reach);
  // Makes stb's byte range span about reach pixels on each side of the edge value 128. Reach must
  // be above zero.
  const float perPixel = 127.0f / reach;
  float pen = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(info_.get(), scale, text[i], padding, 128, perPixel, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as the space, has no field; the pen still advances below.
    if (sdf) {
      const glm::vec2 corner =
          origin + glm::vec2(pen + static_cast<float>(xoff), static_cast<float>(yoff)) - fieldOrigin;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int fx = static_cast<int>(std::lround(corner.x)) + x;
          const int fy = static_cast<int>(std::lround(corner.y)) + y;
          if (fx < 0 || fy < 0 || fx >= fieldWidth || fy >= fieldHeight) continue;
          // stb's values rise towards the inside, so the sign is flipped. At reach 12 a step is
          // 10.58 per pixel, and a byte of 170 becomes about -4.
          const float outside = -(static_cast<float>(sdf[y * w + x]) - 128.0f) / perPixel;
          float& cell = (*field)[static_cast<std::size_t>(fy * fieldWidth + fx)];
          cell = std::min(cell, outside);
        }
      }
      stbtt_FreeSDF(sdf, nullptr);
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), text[i], &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), text[i], text[i + 1])) * scale;
  }
  return [field, fieldWidth, fieldHeight, fieldOrigin, reach](glm::vec2 p) {
    // Cell values belong to cell centres, hence the half pixel. The four surrounding cells are
    // then blended, across first and down second.
    const glm::vec2 q = p - fieldOrigin - 0.5f;
    const int x = static_cast<int>(std::floor(q.x));
    const int y = static_cast<int>(std::floor(q.y));
    // Outside the grid the distance is a constant reach, so growing the text by reach or more
    // would fill the whole picture.
    if (x < 0 || y < 0 || x + 1 >= fieldWidth || y + 1 >= fieldHeight) return reach;
    const float fx = q.x - static_cast<float>(x), fy = q.y - static_cast<float>(y);
    auto at = [&](int i, int j) { return (*field)[static_cast<std::size_t>(j * fieldWidth + i)]; };
    const float top = at(x, y) + (at(x + 1, y) - at(x, y)) * fx;
    const float bottom = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fx;
    return top + (bottom - top) * fy;
  };
}

}  // namespace atlas
