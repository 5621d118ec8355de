#include "game/ui/hints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/physics/physics_world.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/core/res_manager.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/layer_cfg.h"
#include "game/game/level.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_tweens.h"

namespace game {
namespace {

constexpr glm::vec4 kDotColour{1.0f, 1.0f, 1.0f, 0.85f};

engine::SceneObject& Marker(engine::SceneObject& parent, const char* name, const char* sprite, glm::vec2 size,
                            glm::vec4 colour) {
  engine::SceneObject& marker = parent.world().CreateObject(name, &parent);
  auto& rect = marker.AddComponent<engine::ui::RectTransform>();
  rect.sizeDelta = size;
  auto& image = marker.AddComponent<engine::ui::Image>();
  image.color = colour;
  image.raycastTarget = false;  // a touch on the ghost is a stroke on the course
  if (ResManager* res = ResManager::Instance())
    image.sprite = res->LoadSprite("ui", sprite, true).value_or(engine::Sprite{});
  return marker;
}

// In doubles: two far points of a damaged solution must not make an infinite length.
double Distance(glm::vec2 a, glm::vec2 b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

}  // namespace

// ---- the ghost ---------------------------------------------------------------------------------------------

void HintGhost::Awake() {
  auto& rect = object().AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  object().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
  // Every dot is an object placed every frame: however long the strokes, their count stays a ghost's.
  double total = 0.0;
  for (const auto& stroke : strokes_)
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) total += Distance(stroke[i], stroke[i + 1]);
  const double spacing = std::max<double>(kDotSpacing, total / kMaxDots);
  for (const auto& stroke : strokes_) {
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
      const glm::vec2 a = stroke[i];
      const glm::vec2 b = stroke[i + 1];
      const double length = Distance(a, b);
      const int steps = std::max(1, static_cast<int>(std::min(std::floor(length / spacing), double{kMaxDots})));
      for (int k = 0; k < steps; ++k) dotPoints_.push_back(a + (b - a) * (static_cast<float>(k) / steps));
    }
    if (!stroke.empty()) dotPoints_.push_back(stroke.back());
  }
  if (dotPoints_.size() > static_cast<std::size_t>(kMaxDots)) {
    // Strokes of many short legs: every leg has its dot, so thin them evenly, the ends kept.
    std::vector<glm::vec2> thinned;
    const double step = static_cast<double>(dotPoints_.size() - 1) / (kMaxDots - 1);
    for (int k = 0; k < kMaxDots; ++k) thinned.push_back(dotPoints_[static_cast<std::size_t>(std::lround(k * step))]);
    dotPoints_ = std::move(thinned);
  }
  for (std::size_t i = 0; i < dotPoints_.size(); ++i)
    dots_.emplace_back(Marker(object(), "HintDot", "ui_ball", {22.0f, 22.0f}, kDotColour));
  engine::SceneObject& hand = Marker(object(), "HintHand", "ui_finger", {110.0f, 130.0f}, glm::vec4(1.0f));
  hand.GetComponent<engine::ui::RectTransform>()->pivot = {0.4f, 0.97f};  // the fingertip
  hand_ = engine::Ref<engine::SceneObject>(hand);
  LateUpdate();
}

glm::vec2 HintGhost::HandPoint() const {
  float total = 0.0f;
  for (const auto& stroke : strokes_)
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) total += glm::distance(stroke[i], stroke[i + 1]);
  float along = std::min(handTime_ / kHandSeconds, 1.0f) * total;
  for (const auto& stroke : strokes_)
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
      const float length = glm::distance(stroke[i], stroke[i + 1]);
      if (along <= length && length > 0.0f) return stroke[i] + (stroke[i + 1] - stroke[i]) * (along / length);
      along -= length;
    }
  return strokes_.empty() || strokes_.back().empty() ? glm::vec2(0.0f) : strokes_.back().back();
}

float HintGhost::FindDrop() const {
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  const auto& resources = GamePlatform::Of(world()).resources;
  if (!physics || !resources) return 0.0f;
  const int obstacle = resources->Layers().NameToLayer(LayerCfg::OBSTACLE);
  if (obstacle < 0) return 0.0f;
  constexpr float kHalfBar = 0.05f;  // half a bar's thickness: it rests on its underside
  float nearest = std::numeric_limits<float>::infinity();
  for (const glm::vec2 point : dotPoints_) {
    const auto hit = physics->Raycast({point.x, point.y, physics->settings().planeDepth}, {0.0f, -1.0f, 0.0f}, 20.0f,
                                      engine::LayerBit(obstacle), engine::TriggerQuery::Ignore);
    if (hit) nearest = std::min(nearest, hit->distance);
  }
  return std::isfinite(nearest) ? std::max(0.0f, nearest - kHalfBar) : 0.0f;
}

void HintGhost::LateUpdate() {
  // Placed every frame: the camera may still be blending toward the sub-level's view.
  const glm::vec2 screen = GamePlatform::Of(world()).screenSize;
  const float cycle = falls_ ? kHandSeconds + kFallSeconds + kRestSeconds : kHandSeconds + 0.6f;
  handTime_ = std::fmod(handTime_ + world().time().deltaTime, cycle);
  std::size_t drawn = dots_.size();
  if (falls_) {
    if (drop_ <= 0.0f) drop_ = FindDrop();  // the course's colliders come with its first physics step
    // Drawn where the solution draws it, then falling as under gravity onto what holds it.
    const float fallen = std::clamp((handTime_ - kHandSeconds) / kFallSeconds, 0.0f, 1.0f);
    lift_ = -drop_ * fallen * fallen;
    drawn = handTime_ < kHandSeconds
                ? static_cast<std::size_t>(std::ceil(handTime_ / kHandSeconds * static_cast<float>(dots_.size())))
                : dots_.size();
  }
  const glm::vec2 raised{0.0f, lift_};
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    if (!dots_[i]) continue;
    dots_[i]->SetActive(i < drawn);
    const glm::vec2 at = CourseToScreen(world(), dotPoints_[i] + raised, screen);
    dots_[i]->transform().SetPosition({at.x, at.y, 0.0f});
  }
  if (hand_) {
    hand_->SetActive(!falls_ || handTime_ < kHandSeconds);
    const glm::vec2 at = CourseToScreen(world(), HandPoint() + raised, screen);
    hand_->transform().SetPosition({at.x, at.y, 0.0f});
  }
}

void HintGhost::Fade() {
  if (fading_) return;
  fading_ = true;
  auto* group = object().GetComponent<engine::ui::CanvasGroup>();
  const engine::Ref<engine::SceneObject> self(object());
  TweenAlpha(*group, 0.0f, 0.3f).OnComplete([self] {
    if (self) self->world().Destroy(*self);
  });
}

namespace {

// The hints this run has paid for, by level and board: they outlive the interface, which a retry rebuilds.
struct PaidHints {
  std::map<std::pair<int, int>, int> paid;
};

}  // namespace

// ---- the button --------------------------------------------------------------------------------------------

void Hints::Awake() {
  using namespace ui_builder;
  // Beside the pause button, which the pause panel's own canvas keeps below the restart button.
  engine::SceneObject& button = SpriteButton(object(), "HintButton", "ui_hint", {0.0f, 1.0f}, {220.0f, -235.0f},
                                             {110.0f, 110.0f}, [this] { Press(); });
  button_ = engine::Ref<engine::SceneObject>(button);
  tag_ = &Label(Piece(button, "Tag", {0.5f, 0.0f}, {0.0f, -28.0f}, {130.0f, 52.0f}), "", 46);
  tag_->color = {1.0f, 0.86f, 0.3f, 1.0f};
  ShowTag();
}

int& Hints::PaidHere() {
  const DataManager* data = DataManager::Instance();
  const Game* game = Game::Instance();
  const std::pair<int, int> board{data ? data->realityLevelId : 0, game ? game->smallLevelId : 0};
  return world().services().GetOrEmplace<PaidHints>().paid[board];
}

void Hints::ShowTag() {
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  const Catalogue* catalogue = Wardrobe::Of(world()).catalogue();
  if (!tag_) return;
  const Game* game = Game::Instance();
  const int board = game ? game->smallLevelId : 0;
  const int shownHere = board == sublevel_ ? shown_ : 0;
  // The next press is free when it shows again what was paid for, here or before a retry. Only a board pressed
  // here has its solution read: a level without one says so when asked, not at every start.
  int steps = 0;
  if (const std::vector<SolutionStroke>* solution = shownHere > 0 ? Solution() : nullptr) {
    const auto strokes = std::count_if(solution->begin(), solution->end(),
                                       [board](const SolutionStroke& stroke) { return stroke.sublevel == board; });
    steps = strokes > 1 ? 2 : static_cast<int>(strokes);
  }
  if (!store || store->GetInt(kTakenKey, 0, kTakenRange) == 0 || shownHere < PaidHere() ||
      (steps > 0 && shownHere >= steps))
    tag_->text = "FREE";
  else
    tag_->text = catalogue ? std::to_string(catalogue->hintPrice) : "";
}

const std::vector<SolutionStroke>* Hints::Solution() {
  if (!solutionRead_) {
    solutionRead_ = true;
    const auto& resources = GamePlatform::Of(world()).resources;
    const DataManager* data = DataManager::Instance();
    if (!resources || !data) return nullptr;
    std::string error;
    if (auto strokes = ReadLevelSolution(*resources, Level::AssetPath(data->realityLevelId), error))
      solution_ = std::move(*strokes);
    else
      engine::LogWarning("hint: " + error);
  }
  return &solution_;
}

bool Hints::Pay() {
  engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  DataManager* data = DataManager::Instance();
  const Catalogue* catalogue = Wardrobe::Of(world()).catalogue();
  if (!store || !data) return false;
  int price = 0;
  bool paid = false;
  {
    // The count and the gold are read under the store's write lock, so that another game's hint or reward in
    // between is kept.
    const engine::KeyValueStore::Batch paying(*store);
    const int taken = store->GetInt(kTakenKey, 0, kTakenRange);
    price = taken == 0 || !catalogue ? 0 : catalogue->hintPrice;
    paid = price <= 0 || data->SpendGold(price);
    if (paid) store->SetInt(kTakenKey, taken < kTakenRange.max ? taken + 1 : taken);
  }
  if (!paid) {
    toast_("A hint costs " + std::to_string(price) + " gold");
    return false;
  }
  ShowTag();
  return true;
}

void Hints::Press() {
  Game* game = Game::Instance();
  const std::vector<SolutionStroke>* solution = Solution();
  if (!game || !solution || game->gameStatus == GameStatus::SETTLE) return;
  if (game->smallLevelId != sublevel_) {
    sublevel_ = game->smallLevelId;
    shown_ = 0;
  }
  std::vector<std::vector<glm::vec2>> strokes;
  for (const SolutionStroke& stroke : *solution)
    if (stroke.sublevel == sublevel_) strokes.push_back(stroke.points);
  if (strokes.empty()) {
    toast_("No hint for this board");
    return;
  }
  // A hint already paid for (on this screen, or on this board before a retry) is shown again for nothing; the
  // next one is paid for.
  const int last = strokes.size() > 1 ? 2 : 1;
  if (shown_ < last) {
    int& paid = PaidHere();
    if (shown_ >= paid) {
      if (!Pay()) return;
      paid = shown_ + 1;
    }
    ++shown_;
    ShowTag();
  } else if (shown_ == last && last == 1) {
    toast_("That is the whole solution");
  }
  if (shown_ == 1) strokes.resize(1);
  if (shown_ == 2) strokes.erase(strokes.begin());  // the first is known by now: the rest
  if (ghost_) world().Destroy(ghost_->object());
  engine::SceneObject& holder = world().CreateObject("HintGhost", &object());
  ghost_ = engine::Ref<HintGhost>(holder.AddComponent<HintGhost>(std::move(strokes)));
}

bool Hints::ShowFallingGuide(engine::SceneObject& parent) {
  const std::vector<SolutionStroke>* solution = Solution();
  if (!solution || solution->empty()) return false;
  engine::SceneObject& holder = world().CreateObject("GuideGhost", &parent);
  holder.AddComponent<HintGhost>(std::vector<std::vector<glm::vec2>>{solution->front().points}, true);
  return true;
}

void Hints::StrokeBegun() {
  if (ghost_) ghost_->Fade();
  ghost_ = {};
}

void Hints::TakeAway() {
  if (button_) button_->SetActive(false);
  hiddenForResult_ = false;
}

void Hints::Update() {
  // The hint belongs to its board: a new sub-level clears it.
  const Game* game = Game::Instance();
  if (ghost_ && game && game->smallLevelId != sublevel_) StrokeBegun();
  if (game && game->smallLevelId != taggedBoard_) {
    taggedBoard_ = game->smallLevelId;
    ShowTag();
  }
  // The result screen's banner covers the button's corner, and there is nothing left to hint at. A button
  // the race took away stays away.
  if (!game || !button_) return;
  const bool result = game->gameStatus == GameStatus::SETTLE;
  if (result && !hiddenForResult_ && button_->activeSelf()) {
    button_->SetActive(false);
    hiddenForResult_ = true;
  } else if (!result && hiddenForResult_) {
    button_->SetActive(true);
    hiddenForResult_ = false;
  }
}

}  // namespace game
