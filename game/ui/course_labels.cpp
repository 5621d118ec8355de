#include "game/ui/course_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/game/game.h"

namespace game {
namespace {

constexpr float kMargin = 6.0f;   // pixels kept free between a label and the screen's edge or a piece
constexpr float kPadding = 2.0f;  // pixels around the text's box, for the glyphs' soft edges

// Children of the shipped layout "GUI/main_ui" (and the pause, hint, board and rescue pieces built beside it)
// that the player reads as one thing each. Views, so that most names are told apart by their length alone: every
// element's ancestors are matched against these each frame.
constexpr std::string_view kPieces[] = {
    "RefreshButton", "pencil_bg",   "user",         "ImageLevel", "Guide",       "Toast",
    "CountDown",     "TopImage",    "Flag",         "LineImage",  "BallBgImage", "StarBgImage",
    "PrizeBgImage",  "OneButton",   "AgainButton",  "TryImage",   "RankText",    "PauseButton",
    "HintButton",    "BoardTarget", "RescuePrompt", "RacePrompt",
};

// The piece an element belongs to: the nearest object at or above it with a piece's name.
const std::string_view* PieceOf(const engine::SceneObject* object) {
  for (; object; object = object->parent()) {
    for (const std::string_view& name : kPieces) {
      if (object->name() == name) return &name;
    }
  }
  return nullptr;
}

// Drawn: an image or a text that is not faded out and covers some of the screen.
bool Drawn(const engine::ui::Element& element) {
  if (element.alpha <= 0.0f) return false;
  const engine::ui::Rect rect = element.rect->ScreenRect();
  if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return false;
  for (const auto* image : element.object->GetComponents<engine::ui::Image>()) {
    if (image->enabled() && image->color.a > 0.0f) return true;
  }
  for (const auto* text : element.object->GetComponents<engine::ui::Text>()) {
    if (text->enabled() && text->color.a > 0.0f && !text->text.empty()) return true;
  }
  return false;
}

bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
         std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

engine::ui::Rect Moved(engine::ui::Rect rect, glm::vec2 by) { return {rect.min + by, rect.max + by}; }

// The shift that brings `rect` inside `area`, less the margin; a rect wider than that is centred.
glm::vec2 IntoScreen(const engine::ui::Rect& rect, const engine::ui::Rect& area) {
  glm::vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float low = area.min[axis] + kMargin - rect.min[axis];
    const float high = area.max[axis] - kMargin - rect.max[axis];
    if (low > 0.0f && high < 0.0f)
      shift[axis] = (low + high) / 2.0f;
    else if (low > 0.0f)
      shift[axis] = low;
    else if (high < 0.0f)
      shift[axis] = high;
  }
  return shift;
}

bool Inside(const engine::ui::Rect& rect, const engine::ui::Rect& area) {
  return rect.min.x >= area.min.x + kMargin - 0.5f && rect.min.y >= area.min.y + kMargin - 0.5f &&
         rect.max.x <= area.max.x - kMargin + 0.5f && rect.max.y <= area.max.y - kMargin + 0.5f;
}

// The smallest shift that takes `rect` off every obstacle and keeps it inside `area`; none when there is none.
// A step beside one obstacle may land on another (under the ink gauge, on the pause buttons), so the search goes
// on from there, a few steps deep.
glm::vec2 ClearOf(const engine::ui::Rect& rect, const std::vector<engine::ui::Rect>& obstacles,
                  const engine::ui::Rect& area) {
  auto clear = [&](const engine::ui::Rect& at) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const auto& o) { return Overlap(at, o); });
  };
  if (clear(rect)) return glm::vec2(0.0f);
  glm::vec2 best(0.0f);
  float bestLength = std::numeric_limits<float>::infinity();
  constexpr int kSteps = 3;
  std::vector<glm::vec2> from{glm::vec2(0.0f)};
  for (int step = 0; step < kSteps && !from.empty(); ++step) {
    std::vector<glm::vec2> next;
    for (const glm::vec2 base : from) {
      const engine::ui::Rect at = Moved(rect, base);
      // Candidates: beside each obstacle the label touches, on each of its four sides.
      for (const engine::ui::Rect& o : obstacles) {
        if (!Overlap(at, o)) continue;
        const glm::vec2 shifts[] = {{o.max.x + kMargin - at.min.x, 0.0f},
                                    {o.min.x - kMargin - at.max.x, 0.0f},
                                    {0.0f, o.min.y - kMargin - at.max.y},
                                    {0.0f, o.max.y + kMargin - at.min.y}};
        for (const glm::vec2 shift : shifts) {
          const glm::vec2 total = base + shift;
          const engine::ui::Rect moved = Moved(rect, total);
          const float length = std::abs(total.x) + std::abs(total.y);
          if (length >= bestLength || !Inside(moved, area)) continue;
          if (clear(moved)) {
            best = total;
            bestLength = length;
          } else {
            next.push_back(total);
          }
        }
      }
    }
    from = std::move(next);
  }
  return best;
}

}  // namespace

bool ProjectLabel(const engine::TextLabel& label, const engine::Camera& camera, glm::vec2 screen, LabelOnScreen& out) {
  const glm::vec3 at = label.transform().position();
  const glm::vec3 centre = camera.WorldToScreenPoint(at, screen);
  if (centre.z <= 0.0f || centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y)
    return false;
  const glm::vec3 aside = camera.WorldToScreenPoint(at + camera.transform().right(), screen);
  out.pixelsPerUnit = glm::length(glm::vec2(aside) - glm::vec2(centre));
  const glm::vec2 half = engine::TextLabelExtent(label.text, label.fontSize) * out.pixelsPerUnit / 2.0f + kPadding;
  out.rect = {glm::vec2(centre) - half, glm::vec2(centre) + half};
  return true;
}

std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world) {
  std::vector<InterfacePiece> pieces;
  for (const engine::ui::Element& element : engine::ui::VisibleElements(world)) {
    const std::string_view* name = PieceOf(element.object);
    if (!name || !Drawn(element)) continue;
    const engine::ui::Rect rect = element.rect->ScreenRect();
    float text = 0.0f;
    for (const auto* label : element.object->GetComponents<engine::ui::Text>()) {
      if (!label->enabled() || label->color.a <= 0.0f || label->text.empty()) continue;
      const float em = static_cast<float>(label->fontSize) * element.object->transform().lossyScale().y;
      text = text > 0.0f ? std::min(text, em) : em;
    }
    auto piece = std::find_if(pieces.begin(), pieces.end(), [name](const auto& p) { return p.name == *name; });
    if (piece == pieces.end()) {
      pieces.push_back({std::string(*name), rect, text});
    } else {
      piece->rect.min = glm::min(piece->rect.min, rect.min);
      piece->rect.max = glm::max(piece->rect.max, rect.max);
      if (text > 0.0f) piece->smallestText = piece->smallestText > 0.0f ? std::min(piece->smallestText, text) : text;
    }
  }
  return pieces;
}

void CourseLabels::Gather(engine::SceneObject& level) {
  kept_.clear();
  auto walk = [&](auto& self, engine::SceneObject& object) -> void {
    if (auto* label = object.GetComponent<engine::TextLabel>())
      kept_.push_back({label, object.transform().localPosition(), object.transform().parent()});
    for (const auto& child : object.children()) self(self, *child);
  };
  walk(walk, level);
  level_ = &level;
}

void CourseLabels::LateUpdate() {
  const GamePlatform& platform = GamePlatform::Of(world());
  if (!platform.seen) return;
  Game* game = Game::Instance();
  engine::SceneObject* level = game ? game->level.get() : nullptr;
  if (!level) return;
  if (level_.get() != level) Gather(*level);
  const bool result = game->gameStatus == GameStatus::SETTLE;
  engine::Camera* camera = game->mainCamera ? game->mainCamera->GetComponent<engine::Camera>() : nullptr;
  const glm::vec2 screen = platform.screenSize;
  if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) return;
  const engine::ui::Rect area = GamePlatform::Of(world()).safeInsets.Within(screen);
  std::vector<engine::ui::Rect> obstacles;
  for (const InterfacePiece& piece : ShownInterfacePieces(world())) obstacles.push_back(piece.rect);
  for (Kept& kept : kept_) {
    engine::TextLabel* label = kept.label.get();
    if (!label) continue;
    if (result != kept.hiddenHere && (label->enabled() || kept.hiddenHere)) {
      label->SetEnabled(!result);
      kept.hiddenHere = result;
    }
    engine::Transform& placed = label->transform();
    if (placed.parent() != kept.parent.get()) {  // moved elsewhere (a spent door's label stays behind it)
      kept.home = placed.localPosition();
      kept.parent = placed.parent();
    }
    placed.SetLocalPosition(kept.home);
    LabelOnScreen seen;
    if (result || !label->enabled() || label->text.empty() || !ProjectLabel(*label, *camera, screen, seen)) continue;
    glm::vec2 shift = IntoScreen(seen.rect, area);
    shift += ClearOf(Moved(seen.rect, shift), obstacles, area);
    if (shift == glm::vec2(0.0f) || !(seen.pixelsPerUnit > 0.0f)) continue;
    const glm::vec3 by =
        (camera->transform().right() * shift.x + camera->transform().up() * shift.y) / seen.pixelsPerUnit;
    placed.SetPosition(placed.position() + by);
  }
}

}  // namespace game
