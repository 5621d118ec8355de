#pragma once

// What the player sees of the interface, as rectangles: the pieces of the in-play display and of the result
// screens, each the bounds of its drawn elements on the screen, and what is wrong with them (two pieces over each
// other, a piece past the screen's edge). The window writes them beside a screenshot; tests check them at many
// window sizes.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/rect.h"

namespace engine {
class World;
}

namespace app {

struct InterfacePiece {
  std::string name;
  engine::ui::Rect rect;      // screen pixels, origin bottom-left
  bool courseLabel = false;   // a 3D label of the course, where the course shows it on the screen
  float smallestText = 0.0f;  // the em height of the piece's smallest text, in pixels; 0: none
};

// What the layout is held to: the screen, the edges a notch or home bar covers, and the smallest em height a text
// may have on it (pixels; 0: not checked), which on a phone is 12 CSS pixels at its pixel ratio.
struct LayoutRules {
  glm::vec2 screen{0.0f};
  engine::ui::Insets insets{};
  float smallestText = 0.0f;
};

// The pieces shown now, each the bounds of the drawn images and texts at or below the interface object of its
// name: in play the restart and pause buttons, the ink gauge with its stars and percentage, the gold counter, the
// level banner, the guide, the toast, the countdown and the race's place; on a result screen the banner, the
// title, its separator, the three panels, the buttons, the loss picture and the level banner. A piece with nothing
// drawn is left out (game::ShownInterfacePieces). Then the course's 3D labels whose anchor is on the screen (goal
// box and tube counts, door and portal labels), named `<object> "<text>"`, each the box of its text.
std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world);

// One line per problem: "A overlaps B", "A leaves the screen" (its safe area, with insets), "A's text is 9.5 px,
// under 12". Rectangles that only touch do not overlap; two course labels are the level's own business and are
// not compared.
std::vector<std::string> LayoutProblems(const std::vector<InterfacePiece>& pieces, const LayoutRules& rules);
inline std::vector<std::string> LayoutProblems(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  return LayoutProblems(pieces, LayoutRules{screen});
}

// The pieces as JSON: {"screen": [w, h], "insets": [top, bottom, left, right], "pieces": [{"name", "rect": [x0, y0,
// x1, y1], "text"}...], "problems": [...]}.
std::string DescribeLayout(const std::vector<InterfacePiece>& pieces, const LayoutRules& rules);
inline std::string DescribeLayout(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  return DescribeLayout(pieces, LayoutRules{screen});
}

}  // namespace app
