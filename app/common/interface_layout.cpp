/*
 * Collects the rectangles of the interface on show and checks them against the screen and each
 * other. ShownInterfacePieces reads the live world: first the game's interface pieces, then the
 * text labels found in the level's object tree and projected through the main camera.
 * LayoutProblems and DescribeLayout work only on the list and rules they are handed, so they need
 * no world.
 */
#include "app/common/interface_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_platform.h"
#include "game/game/game.h"
#include "game/ui/course_labels.h"

namespace app {
namespace {

// The shared span must exceed the slack on both axes. Spans 0 to 100 and 99.6 to 200 share 0.4 px
// and pass; rectangles that lie apart give a negative span.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  constexpr float kSlack = 0.5f;  // a shared edge, rounded either way, is not an overlap
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

}  // namespace

std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world) {
  std::vector<InterfacePiece> pieces;
  for (const game::InterfacePiece& piece : game::ShownInterfacePieces(world))
    pieces.push_back({piece.name, piece.rect, false, piece.smallestText});
  game::Game* game = game::Game::Instance();
  engine::SceneObject* level = game ? game->level.get() : nullptr;
  engine::Camera* camera = game && game->mainCamera ? game->mainCamera->GetComponent<engine::Camera>() : nullptr;
  // Without a level or a camera there are no labels to project, and the interface pieces alone are
  // the answer.
  if (!level || !camera) return pieces;
  const glm::vec2 screen = game::GamePlatform::Of(world).screenSize;
  // A lambda cannot name itself, so the walk is passed to itself as `self` in order to recurse.
  auto walk = [&](auto& self, engine::SceneObject& object) -> void {
    // Stops the whole branch: labels under an inactive object are left out even if they are active
    // themselves.
    if (!object.activeSelf()) return;
    const auto* label = object.GetComponent<engine::TextLabel>();
    game::LabelOnScreen seen;
    if (label && label->enabled() && !label->text.empty() && game::ProjectLabel(*label, *camera, screen, seen))
      pieces.push_back({object.name() + " \"" + label->text + "\"", seen.rect, true});
    for (const auto& child : object.children()) self(self, *child);
  };
  walk(walk, *level);
  return pieces;
}

std::vector<std::string> LayoutProblems(const std::vector<InterfacePiece>& pieces, const LayoutRules& rules) {
  std::vector<std::string> problems;
  constexpr float kSlack = 0.5f;
  const engine::ui::Rect safe = rules.insets.Within(rules.screen);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const engine::ui::Rect& r = pieces[i].rect;
    if (r.min.x < safe.min.x - kSlack || r.min.y < safe.min.y - kSlack || r.max.x > safe.max.x + kSlack ||
        r.max.y > safe.max.y + kSlack)
      problems.push_back(pieces[i].name + " leaves the screen");
    // A piece with 0 has no measured text and is skipped. The 0.01 absorbs rounding: with a limit
    // of 12, 11.98 is reported and 11.995 is not. A limit of 0 can never be undercut by a positive
    // size.
    if (pieces[i].smallestText > 0.0f && pieces[i].smallestText < rules.smallestText - 0.01f) {
      char figures[64];
      std::snprintf(figures, sizeof figures, "'s text is %.1f px, under %.1f", pieces[i].smallestText,
                    rules.smallestText);
      problems.push_back(pieces[i].name + figures);
    }
    // Starting at i + 1 compares each pair once and no piece with itself.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      // Only pairs of two labels are skipped; a label over an interface piece is still reported.
      if (pieces[i].courseLabel && pieces[j].courseLabel) continue;
      if (Overlap(r, pieces[j].rect)) problems.push_back(pieces[i].name + " overlaps " + pieces[j].name);
    }
  }
  return problems;
}

std::string DescribeLayout(const std::vector<InterfacePiece>& pieces, const LayoutRules& rules) {
  nlohmann::json out;
  out["screen"] = {rules.screen.x, rules.screen.y};
  out["insets"] = {rules.insets.top, rules.insets.bottom, rules.insets.left, rules.insets.right};
  out["pieces"] = nlohmann::json::array();
  for (const InterfacePiece& piece : pieces) {
    const auto& r = piece.rect;
    nlohmann::json entry = {{"name", piece.name}, {"rect", {r.min.x, r.min.y, r.max.x, r.max.y}}};
    // Course labels get no "text" entry either, as ShownInterfacePieces leaves their size at 0.
    if (piece.smallestText > 0.0f) entry["text"] = piece.smallestText;
    out["pieces"].push_back(std::move(entry));
  }
  // Worked out from the same pieces and rules written above, so the problems match the rectangles
  // beside them.
  out["problems"] = LayoutProblems(pieces, rules);
  return out.dump();
}

}  // namespace app
