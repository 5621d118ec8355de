/*
 * Measures the interface as the player sees it and checks the measurements. ShownInterfacePieces
 * goes through the visible elements, assigns each to a named piece and joins their rectangles;
 * LayoutProblems compares the results with the screen and with each other; DescribeLayout writes
 * both out as JSON. The last two work on plain rectangles and need no world, so they can be given
 * made-up pieces.
 */
#include "app/common/interface_layout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// Children of the shipped layout "GUI/main_ui" that the player reads as one thing each.
constexpr const char* kPieces[] = {
    "RefreshButton", "pencil_bg", "user",        "ImageLevel", "Guide",       "Toast",
    "CountDown",     "TopImage",  "Flag",        "LineImage",  "BallBgImage", "StarBgImage",
    "PrizeBgImage",  "OneButton", "AgainButton", "TryImage",   "RankText",    "PauseButton",
};

// Drawn: an image or a text that is not faded out and covers some of the screen.
bool Drawn(const engine::ui::Element& element) {
  if (element.alpha <= 0.0f) return false;
  const engine::ui::Rect rect = element.rect->ScreenRect();
  if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return false;
  // An object that only groups others has neither an image nor a text, so its own rectangle does
  // not widen the piece.
  for (const auto* image : element.object->GetComponents<engine::ui::Image>()) {
    if (image->enabled() && image->color.a > 0.0f) return true;
  }
  for (const auto* text : element.object->GetComponents<engine::ui::Text>()) {
    if (text->enabled() && text->color.a > 0.0f && !text->text.empty()) return true;
  }
  return false;
}

// The piece an element belongs to: the nearest object at or above it with a piece's name.
const char* PieceOf(const engine::SceneObject* object) {
  // The walk starts at the object itself, so the nearest name wins: a "Flag" placed under
  // "TopImage" would be a piece of its own and would not enlarge "TopImage".
  for (; object; object = object->parent()) {
    for (const char* name : kPieces) {
      if (object->name() == name) return name;
    }
  }
  return nullptr;
}

bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  constexpr float kSlack = 0.5f;  // a shared edge, rounded either way, is not an overlap
  // The shared width is the smaller right edge minus the larger left edge, negative when the two
  // are apart. Spans 0 to 100 and 99.6 to 200 share 0.4, which is within the slack; both axes must
  // exceed it.
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

}  // namespace

std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world) {
  std::vector<InterfacePiece> pieces;
  for (const engine::ui::Element& element : engine::ui::VisibleElements(world)) {
    const char* name = PieceOf(element.object);
    if (!name || !Drawn(element)) continue;
    const engine::ui::Rect rect = element.rect->ScreenRect();
    // Pieces are matched by name, not by object, so two objects with the same piece name end up in
    // one rectangle. The order of the list is that in which each piece's first drawn element was
    // met.
    auto piece = std::find_if(pieces.begin(), pieces.end(), [name](const auto& p) { return p.name == name; });
    if (piece == pieces.end()) {
      pieces.push_back({name, rect});
    } else {
      piece->rect.min = glm::min(piece->rect.min, rect.min);
      piece->rect.max = glm::max(piece->rect.max, rect.max);
    }
  }
  return pieces;
}

std::vector<std::string> LayoutProblems(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  std::vector<std::string> problems;
  constexpr float kSlack = 0.5f;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const engine::ui::Rect& r = pieces[i].rect;
    if (r.min.x < -kSlack || r.min.y < -kSlack || r.max.x > screen.x + kSlack || r.max.y > screen.y + kSlack)
      problems.push_back(pieces[i].name + " leaves the screen");
    // Starting after `i` reports each pair once and never compares a piece with itself.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (Overlap(r, pieces[j].rect)) problems.push_back(pieces[i].name + " overlaps " + pieces[j].name);
    }
  }
  return problems;
}

std::string DescribeLayout(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  nlohmann::json out;
  out["screen"] = {screen.x, screen.y};
  // Set explicitly, so that a screen with no pieces gives [] and not null.
  out["pieces"] = nlohmann::json::array();
  for (const InterfacePiece& piece : pieces) {
    const auto& r = piece.rect;
    out["pieces"].push_back({{"name", piece.name}, {"rect", {r.min.x, r.min.y, r.max.x, r.max.y}}});
  }
  out["problems"] = LayoutProblems(pieces, screen);
  return out.dump();
}

}  // namespace app
