/*
 * Runs a race from the grid to the standings. Start gathers the runners, track and finish line
 * found below its object; Update waits for play to begin, sinks the fallen and refreshes the
 * ranking, while FixedUpdate looks for runners that have lost the ground. Standings is the one
 * source of race order, used both for the ranking numbers and for the report in Places. The camera
 * is aimed in LateUpdate, after the frame's other movement.
 */
#include "game/runner/race.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/game/game.h"
#include "game/runner/charactor.h"
#include "game/runner/finish_line.h"
#include "game/runner/race_track.h"

namespace game {
namespace {

constexpr float kFallAcceleration = 9.81f;
constexpr float kFallDepth = -12.0f;     // fallen runners stop here, out of sight
constexpr float kCameraTurnRate = 3.0f;  // per second: how fast the camera swings round the curves

void Emit(CTEventType type, const EventArgs& args) {
  if (EventManager* bus = EventManager::Instance()) bus->Emit(type, args);
}

}  // namespace

// The race ends at its finish line, not when the board holds no balls.
void Race::Awake() {
  if (Game* game = Game::Instance()) game->boardSettlesItself = true;
}

void Race::Start() {
  for (Charactor* runner : object().GetComponentsInChildren<Charactor>()) {
    runners_.emplace_back(runner);
    // The first runner not marked as AI is the player's; without one, neither the ranking event
    // nor the camera does anything.
    if (!runner->isAI && !player_) player_ = runner;
  }
  track_ = object().GetComponentInChildren<RaceTrack>();
  finish_ = object().GetComponentInChildren<FinishLine>();
  // Standings reads runners_, track_ and finish_, so it comes after all three are filled.
  for (Charactor* runner : Standings()) runner->SetStatus(CharactorStatus::IDLE);
  Rank();
  AimCamera(true);
}

void Race::Begin() {
  started_ = true;
  for (const auto& runner : runners_) {
    if (runner) runner->StartGame();
  }
  if (player_) Emit(CTEventType::PLAYER_NAME, {player_->charactorName});
}

void Race::Update() {
  Game* game = Game::Instance();
  // The game's status is polled each frame; Begin sets started_, so the runners are started once.
  if (!started_ && game && game->gameStatus == GameStatus::GAMING) Begin();
  const float dt = world().time().deltaTime;
  for (const auto& runner : fallen_) {
    if (!runner) continue;
    engine::Transform& at = runner->transform();
    const float fallen = -at.position().y;
    // The speed follows from the depth, sqrt(2 * g * h), so no falling speed is stored per runner.
    // The added half units get it moving: at height 0 it already falls at about 3.6 units/s.
    const float speed = std::sqrt(2.0f * kFallAcceleration * std::max(0.0f, fallen + 0.5f)) + 0.5f;
    // The step is cut to what is left above kFallDepth: at -11.9 it is at most 0.1.
    at.SetPosition(at.position() - glm::vec3(0.0f, std::min(speed * dt, at.position().y - kFallDepth), 0.0f));
  }
  if (started_) Rank();
}

void Race::FixedUpdate() {
  if (!started_) return;
  for (const auto& runner : runners_) {
    // Only running ones are tested, and SetDie changes that status, so a runner enters fallen_
    // once.
    if (!runner || runner->charactorStatus != CharactorStatus::RUN || runner->isReachEnd) continue;
    if (runner->isOnGround()) continue;
    // Off the track: it drops out of the plane, out of everyone's way.
    runner->SetDie();
    // With its body and colliders off, the runner is moved by Update alone.
    if (runner->_rigidbody) runner->_rigidbody->SetEnabled(false);
    for (engine::Collider* collider : runner->object().GetComponentsInChildren<engine::Collider>())
      collider->SetEnabled(false);
    fallen_.push_back(runner);
  }
}

std::vector<Charactor*> Race::Standings() const {
  std::vector<Charactor*> order;
  if (finish_) {
    for (const auto& runner : finish_->order()) {
      if (runner) order.push_back(runner.get());
    }
  }
  std::vector<std::pair<float, Charactor*>> rest;
  for (const auto& runner : runners_) {
    if (!runner || std::find(order.begin(), order.end(), runner.get()) != order.end()) continue;
    float along = track_ ? track_->Locate(runner->transform().position()).along : 0.0f;
    // The large penalty puts the dead behind the living but keeps their own order by distance: one
    // that fell at 40 counts as -999960, behind a living runner at 3.
    if (runner->charactorStatus == CharactorStatus::DEAD) along -= 1e6f;
    rest.emplace_back(along, runner.get());
  }
  // Equal distances keep the order of runners_, so tied runners don't swap ranks from frame to
  // frame.
  std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [along, runner] : rest) order.push_back(runner);
  return order;
}

std::vector<Race::Place> Race::Places() const {
  std::vector<Place> places;
  for (const Charactor* runner : Standings())
    places.push_back(
        {runner->charactorName, runner->ranking, ToString(runner->charactorStatus), runner->isReachEnd, !runner->isAI});
  return places;
}

void Race::Rank() {
  const std::vector<Charactor*> order = Standings();
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->ranking = static_cast<int>(i) + 1;
  // Rank runs every frame but the event goes out only on a change. shownRanking_ begins at 0 and
  // ranks at 1, so the first call from Start announces the player's rank.
  if (player_ && player_->ranking != shownRanking_) {
    shownRanking_ = player_->ranking;
    Emit(CTEventType::PLAYER_RANKING, {shownRanking_, static_cast<int>(order.size())});
  }
}

void Race::LateUpdate() { AimCamera(false); }

void Race::AimCamera(bool snap) {
  if (!player_ || !cameraTarget) return;
  const glm::vec3 at = player_->transform().position();
  if (track_ && track_->middle().size() >= 2) {
    const glm::vec3 forward = track_->Locate(at).forward;
    // At 60 frames a second the camera turns 5 % of the way per frame; the cap keeps a frame
    // longer than a third of a second from overshooting.
    const float blend = snap ? 1.0f : std::min(1.0f, kCameraTurnRate * world().time().deltaTime);
    cameraForward_ = glm::normalize(glm::mix(cameraForward_, forward, blend));
  }
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  cameraTarget->SetPosition(at + up * 1.0f + cameraForward_ * lookAhead);
  Game* game = Game::Instance();
  if (engine::VirtualCamera* camera = game ? game->GetCineCamera(0) : nullptr) {
    // The waypoint lies lookAhead in front of the runner, so that distance is added back: with the
    // defaults the camera is 8 units behind the waypoint and 5 behind the runner.
    camera->followOffset = -cameraForward_ * (cameraDistance + lookAhead) + up * cameraHeight;
  }
}

}  // namespace game
