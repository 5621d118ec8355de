/*
 * Each frame Update tests whether the rescue countdown is armed and makes the prompt's visibility
 * and the balls' pulse follow. Pulsing overwrites the radius of the balls' spheres, so the resting
 * radius is remembered on gathering and put back when the countdown ends or this component is
 * destroyed.
 */
#include "game/ui/rescue_prompt.h"

#include <cmath>

#include "engine/render/sphere_impostor.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr float kPulseRate = 1.5f;     // pulses per second
constexpr float kPulseGrowth = 0.25f;  // of the radius, at the top of a pulse
constexpr glm::vec4 kSkipColour{0.18f, 0.62f, 0.32f, 1.0f};

// Both the prompt and its button go by this one test; true also guarantees that Game::Instance()
// is not null.
bool Armed() {
  const Game* game = Game::Instance();
  const DataManager* data = DataManager::Instance();
  return game && data && game->gameStatus == GameStatus::GAMING && game->isTriggerCountDown && data->isCountDowning;
}

}  // namespace

bool RescuePrompt::shown() const { return prompt && prompt->activeSelf(); }

void RescuePrompt::Awake() {
  using namespace ui_builder;
  // Low on the screen, under the course, clear of the countdown's beats in the middle.
  engine::SceneObject& holder = Piece(object(), "RescuePrompt", {0.5f, 0.0f}, {0.0f, 300.0f}, {860.0f, 140.0f});
  holder.AddComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.45f};
  Label(Piece(holder, "RescueText", {0.5f, 0.5f}, {-80.0f, 0.0f}, {640.0f, 120.0f}), "Draw to free them", 56);
  engine::SceneObject& button = Button(
      holder, "SkipWait", "", {340.0f, 0.0f}, {140.0f, 120.0f},
      [] {
        // Tested again at the press, since the countdown may have been called off after the last
        // Update.
        if (Armed()) Game::Instance()->CountDownRanOut();
      },
      nullptr, kSkipColour);
  // The font has no check mark: two bars draw one.
  const auto bar = [&button](const char* name, glm::vec2 at, glm::vec2 size, float degrees) {
    engine::SceneObject& stroke = Piece(button, name, {0.5f, 0.5f}, at, size);
    stroke.AddComponent<engine::ui::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    stroke.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  };
  bar("CheckShort", {-22.0f, -8.0f}, {46.0f, 16.0f}, -45.0f);
  bar("CheckLong", {12.0f, 4.0f}, {78.0f, 16.0f}, 50.0f);
  prompt = engine::Ref<engine::SceneObject>(holder);
  skip = engine::Ref<engine::SceneObject>(button);
  holder.SetActive(false);
}

void RescuePrompt::Update() {
  const bool armed = Armed();
  // SetActive is called only when the state changes, not every frame.
  if (prompt && prompt->activeSelf() != armed) prompt->SetActive(armed);
  if (armed) {
    Pulse(static_cast<float>(world().time().time));
  } else {
    StopPulse();
  }
}

void RescuePrompt::OnDestroy() { StopPulse(); }

// Needs a live Game, which Pulse checks. May run again in mid-pulse: known_ keeps spheres already
// listed from being added twice.
void RescuePrompt::Gather() {
  const Game* game = Game::Instance();
  // The full length, skipped entries included, because Pulse compares it with the list's size.
  gatheredFrom_ = game->balls.size();
  for (const auto& object : game->balls) {
    if (!object) continue;
    auto* ball = object->GetComponent<PooledBall>();
    auto* sphere = object->GetComponent<engine::SphereImpostor>();
    if (!ball || !sphere || !known_.insert(sphere).second) continue;
    // Read only while nothing pulses yet; later the first sphere may already be enlarged.
    if (pulsing_.empty()) restingRadius_ = sphere->radius;
    pulsing_.push_back({ball, sphere});
  }
}

void RescuePrompt::Pulse(float time) {
  const Game* game = Game::Instance();
  if (!game) return;
  if (pulsing_.empty() || game->balls.size() != gatheredFrom_) Gather();
  // The sine is shifted to 0..1, so growth runs from 1 to 1.25: a radius of 0.2 swells to 0.25 and
  // back, never below its rest.
  const float growth = 1.0f + kPulseGrowth * (0.5f + 0.5f * std::sin(time * kPulseRate * 6.2831853f));
  for (const Pulsing& pulsing : pulsing_) {
    const PooledBall* ball = pulsing.ball.get();
    engine::SphereImpostor* sphere = pulsing.sphere.get();
    // A ball in the goal box is counted, not stuck: it keeps the size it had.
    if (!ball || !sphere || ball->IsEnterBox || !ball->object().activeSelf()) continue;
    sphere->radius = restingRadius_ * growth;
  }
}

// Restores every gathered sphere still alive, including those Pulse had stopped resizing. Clearing
// the lists makes the next countdown gather afresh and read the radius at rest; with nothing
// gathered it does no harm.
void RescuePrompt::StopPulse() {
  for (const Pulsing& pulsing : pulsing_) {
    if (engine::SphereImpostor* sphere = pulsing.sphere.get()) sphere->radius = restingRadius_;
  }
  pulsing_.clear();
  known_.clear();
  gatheredFrom_ = 0;
}

}  // namespace game
