#pragma once
// Turns what happens in play into sound cues: balls striking lines and walls, the pencil while ink is spent, the
// goal box counting, the win and loss jingles. It watches the game's state each frame rather than hooking the
// physics callbacks, so no course element makes a sound from inside a physics step.

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/services.h"
#include "engine/ui/click_feedback.h"
#include "game/core/sound_service.h"

namespace engine {
class SoundPlayer;
}

namespace game {

class SoundCues : public engine::Component {
 public:
  // Makes `world` heard through `player`: a persistent object with this component, and the sound service among
  // the world's services, switched on or off as the stored settings "SOUND" and "MUSIC" say (on by default).
  static SoundCues& Attach(engine::World& world, engine::SoundPlayer& player);

  explicit SoundCues(engine::SoundPlayer& player) : player_(player) {}

  SoundService& service() { return *service_; }

  // Impacts slower than this (world units per second) are not heard; at kLoudImpactSpeed a click is full.
  static constexpr float kQuietImpactSpeed = 0.6f;
  static constexpr float kLoudImpactSpeed = 6.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HearImpacts();
  void HearPlay();

  engine::SoundPlayer& player_;
  std::unique_ptr<SoundService> service_;
  engine::ui::ClickFeedback tap_;
  engine::ServiceInstallation tapInstallation_;
  float lastInk_ = 0.0f;
  int lastCollected_ = 0;
  int lastStatus_ = -1;
};

}  // namespace game
