#pragma once
// A tiny vector painter for the interface art: shapes are signed distance functions in pixels (negative
// inside), painted anti-aliased over an RGBA picture with colours or gradients. Pictures are y-down, as files are.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct stbtt_fontinfo;

namespace atlas {

using Shape = std::function<float(glm::vec2)>;
using Paint = std::function<glm::vec4(glm::vec2)>;  // straight rgba at a point

class Picture {
 public:
  Picture(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // Paints `paint` where `shape` covers, softened over `blur` pixels at its edge (about one pixel for crisp art).
  void Fill(const Shape& shape, const Paint& paint, float blur = 1.0f);
  bool WritePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied
};

// Colours.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);
Paint Solid(glm::vec4 color);
// From `top` at y0 to `bottom` at y1, clamped outside.
Paint Vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1);
// From `inner` at `center` to `outer` at `radius`.
Paint Radial(glm::vec4 inner, glm::vec4 outer, glm::vec2 center, float radius);

// Shapes.
Shape RoundedBox(glm::vec2 center, glm::vec2 halfSize, float radius);
Shape Circle(glm::vec2 center, float radius);
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon, corners in order either way.
Shape Polygon(std::vector<glm::vec2> corners);
// A five-pointed star, point up.
Shape Star(glm::vec2 center, float outerRadius, float innerRadius);
// A ring's arc from angle a0 to a1 (radians, y down, so increasing angles turn clockwise on screen).
Shape Arc(glm::vec2 center, float radius, float thickness, float a0, float a1);

// Combinations.
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape shape, float pixels);  // negative shrinks; growing also rounds corners
Shape Move(Shape shape, glm::vec2 offset);

// Text in one TrueType font, as a shape: its distance field baked at the size asked.
class Font {
 public:
  explicit Font(const std::filesystem::path& ttf);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool ok() const { return ok_; }
  // Width in pixels of a line at `pixelHeight` per em.
  float Measure(const std::string& text, float pixelHeight) const;
  // The line centred on `center` (its capitals' middle on center.y), `reach` pixels of field around the letters.
  Shape Text(const std::string& text, float pixelHeight, glm::vec2 center, float reach) const;

 private:
  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
  bool ok_ = false;
};

}  // namespace atlas
