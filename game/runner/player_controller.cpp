/*
 * Turns finger movement into a steering record and, on the fixed step, turns that record into
 * motion of the runner. The finger callbacks only write walk_l_r or ask for the race to start;
 * FixedUpdate reads the record, which keeps its last value until another callback changes it. One
 * finger steers at a time, and the callbacks exist only between OnEnable and OnDisable.
 */
#include "game/runner/player_controller.h"

#include "engine/input/finger_input.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_platform.h"
#include "game/game/game.h"
#include "game/runner/player_charactor.h"

namespace game {
namespace {

// A drag across the whole screen carries the runner LR_Speed / 10 world units sideways: the finger's pixels
// per frame (1/60 s) become world units per second.
constexpr float kDragToSpeed = 6.0f;

GameStatus Status() {
  Game* game = Game::Instance();
  return game ? game->gameStatus : GameStatus::NONE;
}

void StartGame() {
  if (EventManager* bus = EventManager::Instance()) bus->Emit(CTEventType::START_GAME, {});
}

}  // namespace

void PlayerController::Start() { charactor = object().GetComponent<PlayerCharactor>(); }

void PlayerController::OnEnable() {
  engine::FingerInput* input = world().services().Get<engine::FingerInput>();
  if (!input) return;
  // The callbacks capture this component, so their subscriptions are kept here for OnDisable to
  // drop.
  subscriptions_.push_back(input->OnFingerDown([this](const engine::Finger& f) { FingerDown(f); }));
  subscriptions_.push_back(input->OnFingerUpdate([this](const engine::Finger& f) { FingerUpdate(f); }));
  subscriptions_.push_back(input->OnFingerUp([this](const engine::Finger& f) { FingerUp(f); }));
}

void PlayerController::OnDisable() {
  subscriptions_.clear();
  steering_.Reset();
}

void PlayerController::FingerDown(const engine::Finger& finger) {
  steering_.Take(finger);
  if (Status() == GameStatus::WAITIING) StartGame();
}

void PlayerController::FingerUpdate(const engine::Finger& finger) {
  if (!steering_.Follows(finger)) return;
  const GameStatus status = Status();
  // While the settlement is pending the record stays as it was; FingerUp leaves it alone then too.
  if (status == GameStatus::READY_SETTLE) return;
  if (status == GameStatus::WAITIING) StartGame();
  const float dx = finger.screenDelta.x;
  if (dx > 0.0f) {
    walk_l_r = {WalkDir::RIGHT, dx, 10.0f};
  } else if (dx < 0.0f) {
    walk_l_r = {WalkDir::LEFT, dx, -10.0f};
  } else {
    walk_l_r = {WalkDir::NONE, 0.0f, 0.0f};
  }
}

void PlayerController::FingerUp(const engine::Finger& finger) {
  if (!steering_.Release(finger)) return;
  if (Status() != GameStatus::READY_SETTLE) walk_l_r = {WalkDir::NONE, 0.0f, 0.0f};
}

void PlayerController::FixedUpdate() {
  if (!charactor || !charactor->isCanMove || charactor->isReachEnd ||
      charactor->charactorStatus == CharactorStatus::DEAD)
    return;
  const float screenWidth = GamePlatform::Of(world()).screenSize.x;
  // With LR_Speed 50, a drag of 1 % of the screen in a frame gives 0.01 * 50 * 6 = 3 units/s, or
  // 0.05 units in 1/60 s. A screen width of zero means no steering, not a division by zero.
  const float sideways = screenWidth > 0.0f ? walk_l_r.speed / screenWidth * charactor->LR_Speed * kDragToSpeed : 0.0f;
  charactor->Drive(sideways, walk_l_r.rotateY);
  charactor->Move(walk_l_r);
}

}  // namespace game
