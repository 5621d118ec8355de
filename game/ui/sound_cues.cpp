/*
 * Makes the sound service and feeds it from what play does. Awake builds the service from the
 * stored switches and registers a tap sound for clicks. Each Update then takes the collected
 * impacts and compares ink, ball count and game status with the values of the frame before, so a
 * cue sounds on a change and not for as long as a state lasts.
 */
#include "game/ui/sound_cues.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/core/game_platform.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/settings.h"

namespace game {
namespace {

// A pentatonic step per counted ball, so a pouring goal box rises in pitch and starts over every octave.
constexpr float kCountSteps[] = {1.0f, 1.125f, 1.25f, 1.5f, 1.667f};

}  // namespace

SoundCues& SoundCues::Attach(engine::World& world, engine::SoundPlayer& player) {
  engine::SceneObject& holder = world.CreateObject("SoundCues");
  holder.MarkPersistent();
  return holder.AddComponent<SoundCues>(player);
}

void SoundCues::Awake() {
  // Must come first: everything below, the tap callback included, plays or switches through
  // service_.
  service_ = std::make_unique<SoundService>(world(), player_);
  engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  service_->SetSoundOn(SettingOn(store, kSound));
  service_->SetMusicOn(SettingOn(store, kMusic));
  if (auto* physics = world().services().Get<engine::PhysicsWorld>()) physics->SetImpactReporting(true);
  tap_.onClick = [this] { service_->Play(SoundCue::Tap, 0.6f); };
  tapInstallation_ = world().services().Install(tap_);
}

void SoundCues::Update() {
  HearImpacts();
  HearPlay();
}

void SoundCues::HearImpacts() {
  auto* physics = world().services().Get<engine::PhysicsWorld>();
  if (!physics) return;
  physics->SetImpactReporting(true);  // a physics world made after this component still reports
  const engine::ImpactReport impacts = physics->TakeImpacts();
  if (impacts.strongestSpeed < kQuietImpactSpeed) return;
  // At speed 3 the strength is 0.5 and the volume 0.3; with two impacts the pitch is 0.85 + 0.175
  // - 0.025 = 1.0.
  const float strength = std::clamp(impacts.strongestSpeed / kLoudImpactSpeed, 0.1f, 1.0f);
  // Harder hits ring higher; many at once (a pile landing) sound a little lower and fuller.
  const float pitch = 0.85f + 0.35f * strength - 0.05f * std::min(impacts.count, 4) / 4.0f;
  service_->Play(SoundCue::BallClick, 0.6f * strength, pitch);
}

void SoundCues::HearPlay() {
  DataManager* data = DataManager::Instance();
  Game* game = Game::Instance();
  if (!data || !game) return;
  // Only falling ink sounds; a refill is silent, and the small margin ignores rounding noise.
  if (data->Pencil_Drawn_Len < lastInk_ - 1e-4f) service_->Play(SoundCue::Pencil, 0.5f);
  lastInk_ = data->Pencil_Drawn_Len;

  // Ball 7 takes step 2 (1.25), doubled to 2.5 as the upper octave. Several balls in one frame
  // give one sound.
  if (data->collectBallNum > lastCollected_)
    service_->Play(SoundCue::GoalCount, 0.5f,
                   kCountSteps[data->collectBallNum % 5] * (data->collectBallNum % 10 < 5 ? 1.0f : 2.0f));
  lastCollected_ = data->collectBallNum;

  const int status = static_cast<int>(game->gameStatus);
  // Plays once, on the frame the status turns to SETTLE.
  if (status != lastStatus_ && game->gameStatus == GameStatus::SETTLE)
    service_->Play(data->collectBallNum >= data->passBallNumber ? SoundCue::Win : SoundCue::Lose);
  lastStatus_ = status;
}

}  // namespace game
