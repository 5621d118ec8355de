#include "app/common/interface_layout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_platform.h"
#include "game/game/game.h"
#include "game/ui/course_labels.h"

namespace app {
namespace {

bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  constexpr float kSlack = 0.5f;  // a shared edge, rounded either way, is not an overlap
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

}  // namespace

std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world) {
  std::vector<InterfacePiece> pieces;
  for (const game::InterfacePiece& piece : game::ShownInterfacePieces(world))
    pieces.push_back({piece.name, piece.rect});
  game::Game* game = game::Game::Instance();
  engine::SceneObject* level = game ? game->level.get() : nullptr;
  engine::Camera* camera = game && game->mainCamera ? game->mainCamera->GetComponent<engine::Camera>() : nullptr;
  if (!level || !camera) return pieces;
  const glm::vec2 screen = game::GamePlatform::Of(world).screenSize;
  auto walk = [&](auto& self, engine::SceneObject& object) -> void {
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

std::vector<std::string> LayoutProblems(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  std::vector<std::string> problems;
  constexpr float kSlack = 0.5f;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const engine::ui::Rect& r = pieces[i].rect;
    if (r.min.x < -kSlack || r.min.y < -kSlack || r.max.x > screen.x + kSlack || r.max.y > screen.y + kSlack)
      problems.push_back(pieces[i].name + " leaves the screen");
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[i].courseLabel && pieces[j].courseLabel) continue;
      if (Overlap(r, pieces[j].rect)) problems.push_back(pieces[i].name + " overlaps " + pieces[j].name);
    }
  }
  return problems;
}

std::string DescribeLayout(const std::vector<InterfacePiece>& pieces, glm::vec2 screen) {
  nlohmann::json out;
  out["screen"] = {screen.x, screen.y};
  out["pieces"] = nlohmann::json::array();
  for (const InterfacePiece& piece : pieces) {
    const auto& r = piece.rect;
    out["pieces"].push_back({{"name", piece.name}, {"rect", {r.min.x, r.min.y, r.max.x, r.max.y}}});
  }
  out["problems"] = LayoutProblems(pieces, screen);
  return out.dump();
}

}  // namespace app
