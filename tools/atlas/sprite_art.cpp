// inkfall-sprites: draws the interface's pictures, one PNG per sprite, into the atlas sources folder. There is no
// hand-made art: every sprite is painted here from shapes and the game's font, in one bright, glossy style.
//
//   inkfall-sprites OUT_DIR FONT.ttf

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/atlas/raster.h"

namespace atlas {
namespace {

// Paints a fixed table of interface sprites in code and writes them out as PNG files. main loads
// the font, then walks the table from Catalogue: an entry gets a new Picture of its own size, its
// draw function paints it, and the result is saved under the entry's name. The painters build
// shapes as distance functions, negative inside, and lay them down from back to front (shadow,
// rim, face, sheen), so the order of the Fill calls decides what stays visible. Coordinates are
// pixels with y pointing down. The sprites share nothing but the constant colours and the font, so
// they can be reordered or changed one at a time.
constexpr float kPi = 3.14159265f;

// The style's colours.
const glm::vec4 kInk = Hex(0x1B2250);  // outlines and icons on light parts
const glm::vec4 kWhite = Hex(0xFFFFFF);
const glm::vec4 kShadow = Hex(0x000000, 0.28f);

// A colour scheme for one sprite. The painters run a vertical gradient from top to bottom across
// the face and use rim for the darker layer beneath it, so rim has to stay darker than both for
// the edge to read.
struct Look {
  glm::vec4 top;
  glm::vec4 bottom;
  glm::vec4 rim;  // border and the button's lower lip
};

const Look kGreen{Hex(0x8BEA5C), Hex(0x2FB84A), Hex(0x1D7F35)};
const Look kOrange{Hex(0xFFCB52), Hex(0xFF8A1E), Hex(0xC25A08)};
const Look kBlue{Hex(0x6BD2FF), Hex(0x2E86F5), Hex(0x1C58B8)};
const Look kRed{Hex(0xFF7A85), Hex(0xE8344A), Hex(0xA31B2E)};
const Look kPurple{Hex(0x9C7BFF), Hex(0x6240E6), Hex(0x3F24A8)};
const Look kGold{Hex(0xFFF07A), Hex(0xFFB81C), Hex(0xB86A00)};
const Look kSilver{Hex(0xEEF1F6), Hex(0xAEB7C7), Hex(0x737D92)};

glm::vec2 Center(const Picture& p) { return p.size() * 0.5f; }

// A soft shadow under a shape, a few pixels down.
void DropShadow(Picture& p, const Shape& shape, float drop = 6.0f, float blur = 8.0f) {
  // Has to be called before the shape itself is filled, or the shadow would darken the shape
  // instead of lying behind it.
  p.Fill(Move(shape, {0.0f, drop}), Solid(kShadow), blur);
}

// A white sheen over the upper part of a shape.
void Gloss(Picture& p, const Shape& shape, float top, float bottom, float strength = 0.38f) {
  // The lambda is a half-plane: it is negative, so inside, where y is smaller than bottom. With
  // bottom at 77, a pixel at y 40 gives -37 and is kept, one at y 100 gives 23 and is cut off. The
  // sheen has faded to 4 % by that line, so the cut hardly shows.
  p.Fill(Intersect(shape, [bottom](glm::vec2 q) { return q.y - bottom; }),
         Vertical(Hex(0xFFFFFF, strength), Hex(0xFFFFFF, 0.04f), top, bottom));
}

// A chunky pressable button: rim-coloured lip below a glossy face.
void Button(Picture& p, const Look& look, float radius) {
  const glm::vec2 c = Center(p);
  // The lip scales with the height and is rounded to whole pixels: a 160 px button gets 11, a 130
  // px one gets 9.
  const float lip = std::round(p.size().y * 0.07f);
  // The margin of 10 px at the sides and 12 px above and below leaves room for the shadow, which
  // is moved 6 px down and blurred.
  const glm::vec2 half = c - glm::vec2(10.0f, 12.0f);
  const Shape base = RoundedBox(c, half, radius);
  DropShadow(p, base);
  p.Fill(base, Solid(look.rim));
  // The face is 5 px smaller than the base all round, then gives up the lip at the bottom only:
  // half of it comes off the half height and the centre rises by the same amount. On a 160 px
  // button the base runs from y 12 to 148 and the face from 17 to 132, leaving 5 px of rim above
  // and 16 below. The corner radius shrinks by the same 5 px so that the corners stay parallel.
  const Shape face =
      RoundedBox(c - glm::vec2(0.0f, lip * 0.5f), half - glm::vec2(5.0f, 5.0f + lip * 0.5f), radius - 5.0f);
  const float faceTop = c.y - half.y;
  p.Fill(face, Vertical(look.top, look.bottom, faceTop, c.y + half.y - lip));
  Gloss(p, Grow(face, -5.0f), faceTop, c.y - lip * 0.3f);
}

// A flat rounded panel behind numbers and icons.
void Panel(Picture& p, glm::vec4 fill, glm::vec4 border, float radius) {
  const glm::vec2 c = Center(p);
  // The box keeps 6 px clear of the picture's edge. A radius close to the half height gives round
  // ends: the 90 px high panel has a half height of 39 and is passed 39.
  const Shape box = RoundedBox(c, c - glm::vec2(6.0f), radius);
  DropShadow(p, box, 4.0f, 6.0f);
  // The border colour is laid under the whole box, not just along its edge, so a translucent fill
  // on top is tinted by it. Changing the border therefore changes the look of the middle too.
  p.Fill(box, Solid(border));
  p.Fill(Grow(box, -4.0f), Vertical(fill, fill * glm::vec4(0.85f, 0.85f, 0.9f, 1.0f), 0.0f, p.size().y));
  Gloss(p, Grow(box, -6.0f), 6.0f, c.y, 0.12f);
}

void StarArt(Picture& p, const Look& look) {
  const glm::vec2 c = Center(p) + glm::vec2(0.0f, 3.0f);
  const float r = p.size().x * 0.40f;
  // The star is built 6 px too small and grown back by 6, which rounds its points while the tips
  // still reach r. The later layers grow or shrink from this shape, so they keep the rounding.
  const Shape star = Grow(Star(c, r - 6.0f, (r - 6.0f) * 0.47f), 6.0f);
  DropShadow(p, Grow(star, 4.0f), 3.0f, 4.0f);
  p.Fill(Grow(star, 4.5f), Solid(look.rim));
  p.Fill(star, Vertical(look.top, look.bottom, c.y - r, c.y + r * 0.8f));
  p.Fill(Intersect(Grow(star, -5.0f), Circle(c + glm::vec2(-r * 0.35f, -r * 0.55f), r * 0.55f)),
         Solid(Hex(0xFFFFFF, 0.45f)));
}

void CoinArt(Picture& p) {
  const glm::vec2 c = Center(p);
  const float r = p.size().x * 0.44f;
  DropShadow(p, Circle(c, r), 3.0f, 4.0f);
  p.Fill(Circle(c, r), Solid(kGold.rim));
  // The face is 3 px smaller than the coin and sits 2 px higher, so the rim shows 1 px at the top
  // and 5 px at the bottom, which makes the coin look thick.
  p.Fill(Circle(c - glm::vec2(0.0f, 2.0f), r - 3.0f), Vertical(kGold.top, kGold.bottom, c.y - r, c.y + r));
  p.Fill(Arc(c, r * 0.68f, r * 0.09f, 0.0f, 2.0f * kPi), Solid(Hex(0xD98C00, 0.75f)));
  p.Fill(Grow(Star(c, r * 0.42f, r * 0.2f), 1.5f), Solid(Hex(0xE39400)));
  // A slanted streak across the upper left, cut by a circle 4 px inside the edge so that the glint
  // never runs over the rim.
  p.Fill(Intersect(Circle(c, r - 4.0f), Capsule(c + glm::vec2(-r, -r * 0.2f), c + glm::vec2(-r * 0.2f, -r), r * 0.16f)),
         Solid(Hex(0xFFFFFF, 0.55f)));
}

void BallArt(Picture& p, glm::vec4 color) {
  const glm::vec2 c = Center(p);
  const float r = p.size().x * 0.42f;
  DropShadow(p, Circle(c, r), 3.0f, 4.0f);
  // The gradient is centred on the same point as the highlight below, so move the two together.
  // Its reach of 1.5 r takes it almost to the far edge of the ball, about 1.53 r away, where the
  // colour is darkest.
  p.Fill(Circle(c, r), Radial(glm::mix(color, kWhite, 0.35f), color * glm::vec4(0.65f, 0.65f, 0.65f, 1.0f),
                              c - glm::vec2(r * 0.35f, r * 0.4f), r * 1.5f));
  p.Fill(Circle(c - glm::vec2(r * 0.35f, r * 0.4f), r * 0.22f), Solid(Hex(0xFFFFFF, 0.8f)), 3.0f);
}

// A big word or number: gradient letters, a dark rim, a white halo and a drop shadow.
void Title(Picture& p, const Font& font, const std::string& text, const Look& look, float maxHeight) {
  const glm::vec2 c = Center(p);
  // The rim comes from maxHeight, not from the fitted size, so a long text that is scaled down
  // keeps the full rim.
  const float rim = std::round(maxHeight * 0.07f);
  float size = maxHeight;
  // Leaves 2 rims on both sides for the halo and 8 px beyond it. For a 700 px picture and a
  // maxHeight of 104 the rim is 7 and the room 700 - 28 - 16 = 656.
  const float room = p.size().x - 4.0f * rim - 16.0f;
  // Only shrinks, never enlarges. One step is enough as long as the width grows in proportion to
  // the size: a text 820 px wide at size 104 with 656 px of room goes to 104 * 656 / 820 = 83.2.
  if (font.Measure(text, size) > room) size *= room / font.Measure(text, size);
  // The last argument, 3 rims and 8 px, stays above the 2 rims by which the letters are grown
  // below. Keep it so if the halo gets wider.
  const Shape letters = font.Text(text, size, c, 3.0f * rim + 8.0f);
  DropShadow(p, Grow(letters, 2.0f * rim), rim * 0.8f, rim);
  // The widest layer goes first: the halo reaches 2 rims out, the next fill covers the inner rim
  // of it, and the letters cover the middle.
  p.Fill(Grow(letters, 2.0f * rim), Solid(kWhite));
  p.Fill(Grow(letters, rim), Solid(look.rim));
  p.Fill(letters, Vertical(look.top, look.bottom, c.y - size * 0.36f, c.y + size * 0.36f));
  Gloss(p, Grow(letters, -1.0f), c.y - size * 0.4f, c.y - size * 0.05f, 0.35f);
}

void Banner(Picture& p, const Font& font, const std::string& word, const Look& look) {
  const glm::vec2 c = Center(p);
  const float w = p.size().x, h = p.size().y;
  // Tails folded behind both ends, each with a notch.
  for (float side : {-1.0f, 1.0f}) {
    // The tail starts at 0.30 w from the centre while the band painted later reaches 0.36 w, so
    // the band hides the joint. On a 580 px banner the overlap is about 35 px.
    const float inner = c.x + side * w * 0.30f, outer = c.x + side * (w * 0.5f - 6.0f);
    // The third corner is the notch, pulled in by 0.06 w halfway down the tail. For side -1 the
    // same list runs round the other way, so Polygon has to take corners in either direction.
    const Shape tail = Polygon({{inner, c.y - h * 0.12f},
                                {outer, c.y - h * 0.12f},
                                {outer - side * w * 0.06f, c.y + h * 0.1f},
                                {outer, c.y + h * 0.32f},
                                {inner, c.y + h * 0.32f}});
    DropShadow(p, tail, 4.0f, 6.0f);
    p.Fill(tail, Solid(look.rim));
    p.Fill(Grow(tail, -5.0f), Solid(look.bottom * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f)));
  }
  const Shape band = RoundedBox(c - glm::vec2(0.0f, h * 0.06f), {w * 0.36f, h * 0.3f}, 26.0f);
  DropShadow(p, band);
  p.Fill(band, Solid(look.rim));
  const Shape face = Grow(band, -6.0f);
  // The gradient's ends are the band's own edges: its centre is 0.06 h above the middle and its
  // half height is 0.3 h, which gives -0.36 h and +0.24 h. Change them along with the band.
  p.Fill(face, Vertical(look.top, look.bottom, c.y - h * 0.36f, c.y + h * 0.24f));
  Gloss(p, Grow(face, -4.0f), c.y - h * 0.36f, c.y - h * 0.08f, 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    p.Fill(Grow(Star(c + glm::vec2(side * w * 0.29f, -h * 0.06f), 15.0f, 6.5f), 2.0f), Solid(Hex(0xFFFFFF, 0.85f)));
  }
  float size = h * 0.36f;
  // Keeps the word between the two stars. At 580 px it may be 255 px wide, so with its 5 px
  // outline it ends about 133 px from the centre, and the stars begin at about 151.
  const float room = w * 0.44f;
  if (font.Measure(word, size) > room) size *= room / font.Measure(word, size);
  const Shape letters = font.Text(word, size, c - glm::vec2(0.0f, h * 0.06f), 12.0f);
  p.Fill(Move(Grow(letters, 5.0f), {0.0f, 4.0f}), Solid(look.rim * glm::vec4(0.7f, 0.7f, 0.7f, 0.9f)), 2.0f);
  p.Fill(Grow(letters, 5.0f), Solid(look.rim));
  p.Fill(letters, Vertical(kWhite, Hex(0xFFF4C8), c.y - size * 0.4f, c.y + size * 0.3f));
}

void RefreshArt(Picture& p) {
  Button(p, kBlue, 34.0f);
  // Raised 6 px because the lip pushes the button's face up: on a 130 px button the face is
  // centred at y 60.5 and the icon at 59. The pause and hint icons use the same offset.
  const glm::vec2 c = Center(p) - glm::vec2(0.0f, 6.0f);
  const float r = p.size().x * 0.22f;
  // A ring open at the top, an arrowhead on its right end pointing into the gap (y down: angles turn clockwise).
  const float start = -kPi * 0.30f, end = kPi * 1.30f;
  const glm::vec2 radial(std::cos(start), std::sin(start));
  // The ring's tangent at the start, taken towards smaller angles, so the arrowhead points out of
  // the arc and into the gap. Its base lies 4 px behind the arc's end, so that the two overlap
  // without a seam.
  const glm::vec2 ahead(std::sin(start), -std::cos(start));
  const glm::vec2 tip = c + radial * r;
  const Shape arrow =
      Union(Arc(c, r, 12.0f, start, end),
            Polygon({tip + ahead * 24.0f, tip - ahead * 4.0f + radial * 20.0f, tip - ahead * 4.0f - radial * 20.0f}));
  p.Fill(Move(Grow(arrow, 1.0f), {0.0f, 3.0f}), Solid(kBlue.rim));
  p.Fill(arrow, Solid(kWhite));
}

// The pause button: the restart button's blue face with two white bars.
void PauseArt(Picture& p) {
  Button(p, kBlue, 34.0f);
  const glm::vec2 c = Center(p) - glm::vec2(0.0f, 6.0f);
  const float h = p.size().y * 0.2f;
  for (float side : {-1.0f, 1.0f}) {
    // The bars are 16 px wide with their centres 15 px either side of the middle, which leaves a
    // gap of 14 px.
    const Shape bar = RoundedBox(c + glm::vec2(side * 15.0f, 0.0f), {8.0f, h}, 5.0f);
    p.Fill(Move(Grow(bar, 1.0f), {0.0f, 3.0f}), Solid(kBlue.rim));
    p.Fill(bar, Solid(kWhite));
  }
}

// The hint button: a gold face with a white question mark, the colour of what a hint costs.
void HintArt(Picture& p, const Font& font) {
  Button(p, kOrange, 34.0f);
  const glm::vec2 c = Center(p) - glm::vec2(0.0f, 6.0f);
  const Shape mark = font.Text("?", p.size().y * 0.5f, c, 12.0f);
  p.Fill(Move(Grow(mark, 1.0f), {0.0f, 3.0f}), Solid(kOrange.rim));
  p.Fill(mark, Solid(kWhite));
}

void PencilArt(Picture& p) {
  // Along the picture's diagonal: the tip at the bottom-left (where the finger is), the eraser top-right.
  const glm::vec2 tip(10.0f, p.size().y - 8.0f), end(p.size().x - 10.0f, 10.0f);
  // The pencil has its own axes: u runs from tip to eraser and n across it, towards the lower
  // right. The parts are given as distance along and offset across, so moving tip or end turns and
  // stretches the whole drawing.
  const glm::vec2 u = glm::normalize(end - tip), n(-u.y, u.x);
  const float length = glm::distance(tip, end), half = 12.0f;
  auto at = [&](float s, float t) { return tip + u * s + n * t; };
  auto piece = [&](float s0, float s1) { return Polygon({at(s0, -half), at(s1, -half), at(s1, half), at(s0, half)}); };
  const Shape cone = Polygon({at(0.0f, 0.0f), at(30.0f, -half), at(30.0f, half)});
  const Shape body = piece(30.0f, length - 22.0f);
  const Shape band = piece(length - 22.0f, length - 12.0f);
  const Shape eraser =
      Intersect(piece(length - 12.0f, length), Capsule(at(length - 12.0f, 0.0f), at(length - half, 0.0f), half));
  // The parts are joined so that the shadow and the ink outline follow the outer contour only. The
  // colours are then filled in part by part on top.
  const Shape whole = Union(Union(cone, body), Union(band, Grow(eraser, 0.0f)));
  DropShadow(p, whole, 3.0f, 4.0f);
  p.Fill(Grow(whole, 3.5f), Solid(kInk));
  p.Fill(cone, Solid(Hex(0xF3D3A0)));
  // The lead is the front 11 px of the 30 px cone. At that point the cone is 11 / 30 = 0.37 of its
  // full half width, so the lead's sides follow the cone's.
  p.Fill(Polygon({at(0.0f, 0.0f), at(11.0f, -half * 0.37f), at(11.0f, half * 0.37f)}), Solid(Hex(0x2A2F45)));
  p.Fill(body, Solid(Hex(0xFFC531)));
  // Three stripes along the body, 8 px each: the offset across the pencil is compared with -4 and
  // 4, with the brightest stripe on the upper left. The paint holds tip, n and half by reference,
  // so it must not be kept after this function returns.
  p.Fill(piece(30.0f, length - 22.0f), [&](glm::vec2 q) {
    const float t = glm::dot(q - tip, n);
    return t < -half / 3.0f ? Hex(0xFFD85E) : (t > half / 3.0f ? Hex(0xF29A14) : Hex(0xFFBE22));
  });
  p.Fill(band, Solid(Hex(0xC7CEDA)));
  p.Fill(eraser, Solid(Hex(0xFF8FA6)));
}

void FingerArt(Picture& p) {
  // A pointing hand, the index fingertip at 30 % across and 10 % down (the layout's pivot).
  const float w = p.size().x, h = p.size().y;
  // A capsule reaches its radius beyond its end point, so the centre is set 16 px below the 10 %
  // mark for a radius of 17. In a 170 px picture the centre is at y 33 and the fingertip at 16,
  // within a pixel of the mark. Change the radius and this offset together.
  const glm::vec2 tipTop(w * 0.30f, h * 0.10f + 16.0f);
  const Shape index = Capsule(tipTop, {w * 0.30f, h * 0.58f}, 17.0f);
  const Shape palm = RoundedBox({w * 0.55f, h * 0.70f}, {w * 0.28f, h * 0.21f}, 30.0f);
  const Shape knuckles = Union(Union(Capsule({w * 0.47f, h * 0.50f}, {w * 0.47f, h * 0.56f}, 15.0f),
                                     Capsule({w * 0.63f, h * 0.52f}, {w * 0.63f, h * 0.58f}, 15.0f)),
                               Capsule({w * 0.78f, h * 0.55f}, {w * 0.78f, h * 0.62f}, 14.0f));
  const Shape thumb = Capsule({w * 0.34f, h * 0.76f}, {w * 0.16f, h * 0.62f}, 14.0f);
  const Shape hand = Union(Union(index, palm), Union(knuckles, thumb));
  DropShadow(p, Grow(hand, 5.0f), 5.0f, 6.0f);
  p.Fill(Grow(hand, 5.0f), Solid(kInk));
  p.Fill(hand, Vertical(kWhite, Hex(0xDCE3F0), 0.0f, h));
  p.Fill(Capsule({w * 0.47f, h * 0.60f}, {w * 0.47f, h * 0.62f}, 1.6f), Solid(Hex(0x9AA6BF)));
  p.Fill(Capsule({w * 0.63f, h * 0.62f}, {w * 0.63f, h * 0.64f}, 1.6f), Solid(Hex(0x9AA6BF)));
  p.Fill(Capsule({w * 0.30f, h * 0.24f}, {w * 0.30f, h * 0.30f}, 4.0f), Solid(Hex(0xFFFFFF, 0.9f)));
}

void TryArt(Picture& p) {
  // A big sad ball with a tear: the balls did not make it.
  const glm::vec2 c = Center(p);
  const float r = p.size().x * 0.40f;
  DropShadow(p, Circle(c, r), 10.0f, 14.0f);
  p.Fill(Circle(c, r + 8.0f), Solid(kWhite));
  p.Fill(Circle(c, r), Radial(Hex(0x8FD0FF), Hex(0x2A6FD6), c - glm::vec2(r * 0.35f, r * 0.4f), r * 1.6f));
  p.Fill(Circle(c - glm::vec2(r * 0.38f, r * 0.42f), r * 0.2f), Solid(Hex(0xFFFFFF, 0.55f)), 8.0f);
  for (float side : {-1.0f, 1.0f}) {
    p.Fill(RoundedBox(c + glm::vec2(side * r * 0.33f, -r * 0.12f), {r * 0.085f, r * 0.15f}, r * 0.085f), Solid(kInk));
    // The brows' inner ends are higher than the outer ones (0.42 r against 0.36 r above the
    // centre), which makes the face look sad.
    p.Fill(
        Capsule(c + glm::vec2(side * r * 0.22f, -r * 0.42f), c + glm::vec2(side * r * 0.46f, -r * 0.36f), r * 0.035f),
        Solid(kInk));
  }
  // With y down, 270 degrees is the top of a circle, so the arc from about 220 to 320 degrees is
  // an arch: a frown. Its crown lies 0.62 r - 0.34 r = 0.28 r below the ball's centre.
  p.Fill(Arc(c + glm::vec2(0.0f, r * 0.62f), r * 0.34f, r * 0.07f, kPi * 1.22f, kPi * 1.78f), Solid(kInk));
  const glm::vec2 tear = c + glm::vec2(r * 0.36f, r * 0.16f);
  const Shape drop = Union(Circle(tear, r * 0.08f),
                           Polygon({tear + glm::vec2(-r * 0.075f, -r * 0.03f), tear + glm::vec2(0.0f, -r * 0.2f),
                                    tear + glm::vec2(r * 0.075f, -r * 0.03f)}));
  p.Fill(Grow(drop, 3.0f), Solid(kWhite));
  p.Fill(drop, Solid(Hex(0x7FE0FF)));
}

void LineArt(Picture& p) {
  const glm::vec2 c = Center(p);
  const float w = p.size().x;
  p.Fill(Capsule({8.0f, c.y}, {w - 8.0f, c.y}, 3.0f), [w](glm::vec2 q) {
    // The distance to the nearer end as a share of 0.3 w, capped at 1 below. On the 820 px line
    // the fade is 246 px long, so 123 px from an end the opacity is 0.45, and the middle 40 %
    // keeps the full 0.9.
    const float edge = std::min(q.x, w - q.x) / (w * 0.3f);
    return Hex(0xFFFFFF, 0.9f * std::min(edge, 1.0f));
  });
}

void InkBarBack(Picture& p) {
  const glm::vec2 c = Center(p);
  const Shape box = RoundedBox(c, c - glm::vec2(2.0f), c.y - 2.0f);
  p.Fill(box, Solid(Hex(0xFFFFFF, 0.95f)));
  p.Fill(Grow(box, -4.0f), Vertical(Hex(0x1B2250, 0.72f), Hex(0x2B3576, 0.62f), 0.0f, p.size().y));
}

void InkBarFill(Picture& p) {
  const glm::vec2 c = Center(p);
  // Sized to sit inside the trough InkBarBack paints. The 520 by 64 back leaves 508 by 52 inside
  // its border and this 504 by 48 picture holds a bar of 502 by 46, so with both centred 3 px stay
  // free all round. Change the two sizes together.
  const Shape bar = RoundedBox(c, c - glm::vec2(1.0f), c.y - 1.0f);
  p.Fill(bar, Vertical(Hex(0x9CF25B), Hex(0x2FBF3F), 0.0f, p.size().y));
  Gloss(p, Grow(bar, -3.0f), 2.0f, c.y, 0.45f);
}

// One sprite to produce: name is the PNG's file name without its extension, width and height are
// in pixels, and draw does the painting, with the font passed to all of them whether they use it
// or not.
struct Art {
  const char* name;
  int width;
  int height;
  std::function<void(Picture&, const Font&)> draw;
};

// The names become file names exactly as spelled, so renaming an entry renames its PNG, and two
// entries with one name would write to the same file. Several painters mix fixed pixel margins
// with shares of the size, so look at a sprite again after changing its dimensions.
std::vector<Art> Catalogue() {
  return {
      {"ui_btn_next", 480, 160, [](Picture& p, const Font&) { Button(p, kGreen, 52.0f); }},
      {"ui_btn_again", 480, 160, [](Picture& p, const Font&) { Button(p, kOrange, 52.0f); }},
      {"ui_refresh", 130, 130, [](Picture& p, const Font&) { RefreshArt(p); }},
      {"ui_pause", 130, 130, [](Picture& p, const Font&) { PauseArt(p); }},
      {"ui_hint", 130, 130, [](Picture& p, const Font& f) { HintArt(p, f); }},
      {"ui_pencil_bg", 520, 64, [](Picture& p, const Font&) { InkBarBack(p); }},
      {"ui_pencil_bar", 504, 48, [](Picture& p, const Font&) { InkBarFill(p); }},
      {"ui_pencil", 96, 96, [](Picture& p, const Font&) { PencilArt(p); }},
      {"ui_finger", 150, 170, [](Picture& p, const Font&) { FingerArt(p); }},
      {"ui_star1", 96, 96, [](Picture& p, const Font&) { StarArt(p, kGold); }},
      {"ui_star2", 96, 96, [](Picture& p, const Font&) { StarArt(p, kSilver); }},
      {"ui_Purple", 96, 96, [](Picture& p, const Font&) { CoinArt(p); }},
      {"ui_ball", 96, 96, [](Picture& p, const Font&) { BallArt(p, Hex(0xFF4D6D)); }},
      {"ui_level_bg", 440, 110, [](Picture& p, const Font&) { Panel(p, Hex(0x7352F0, 0.92f), Hex(0xFFFFFF), 48.0f); }},
      {"ui_gold_bg", 230, 90,
       [](Picture& p, const Font&) { Panel(p, Hex(0x1B2250, 0.55f), Hex(0xFFFFFF, 0.85f), 39.0f); }},
      {"ui_ball_bg", 540, 130, [](Picture& p, const Font&) { Panel(p, Hex(0x2E5BD6, 0.80f), Hex(0xFFFFFF), 58.0f); }},
      {"ui_star_bg", 540, 130, [](Picture& p, const Font&) { Panel(p, Hex(0x7A45D8, 0.80f), Hex(0xFFFFFF), 58.0f); }},
      {"ui_prize_bg", 540, 130, [](Picture& p, const Font&) { Panel(p, Hex(0xE07A12, 0.85f), Hex(0xFFFFFF), 58.0f); }},
      {"ui_green", 580, 220, [](Picture& p, const Font& f) { Banner(p, f, "GREAT!", kGreen); }},
      {"ui_red", 580, 220, [](Picture& p, const Font& f) { Banner(p, f, "OH NO!", kRed); }},
      {"ui_line", 820, 12, [](Picture& p, const Font&) { LineArt(p); }},
      {"ui_try", 520, 520, [](Picture& p, const Font&) { TryArt(p); }},
      {"ui_level_conpleted", 700, 200,
       [](Picture& p, const Font& f) { Title(p, f, "LEVEL COMPLETE!", kGold, 104.0f); }},
      {"ui_you_lost", 700, 200, [](Picture& p, const Font& f) { Title(p, f, "YOU LOST", kRed, 120.0f); }},
      {"ui_three", 300, 300, [](Picture& p, const Font& f) { Title(p, f, "3", kOrange, 250.0f); }},
      {"ui_two", 300, 300, [](Picture& p, const Font& f) { Title(p, f, "2", kOrange, 250.0f); }},
      {"ui_one", 300, 300, [](Picture& p, const Font& f) { Title(p, f, "1", kOrange, 250.0f); }},
      {"ui_go", 300, 300, [](Picture& p, const Font& f) { Title(p, f, "GO!", kGreen, 170.0f); }},
  };
}

}  // namespace
}  // namespace atlas

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: inkfall-sprites OUT_DIR FONT.ttf\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const atlas::Font font(argv[2]);
  // Checked before the output folder is touched, so a bad font leaves nothing behind.
  if (!font.ok()) {
    std::fprintf(stderr, "inkfall-sprites: %s is not a TrueType font\n", argv[2]);
    return 1;
  }
  std::error_code error;
  // The error code form does not throw, and the code is not looked at: if the folder could not be
  // made, the first WritePng fails and reports the path.
  std::filesystem::create_directories(out, error);
  for (const atlas::Art& art : atlas::Catalogue()) {
    atlas::Picture picture(art.width, art.height);
    art.draw(picture, font);
    const auto file = out / (std::string(art.name) + ".png");
    // Stops at the first picture that cannot be written. The sprites saved before it stay in the
    // folder, so after exit status 1 the set may be incomplete.
    if (!picture.WritePng(file)) {
      std::fprintf(stderr, "inkfall-sprites: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
