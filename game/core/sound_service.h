#pragma once
// The sound service: what the game asks to hear, by cue. A world service; where none is installed (the
// simulator, the tests) every cue is silently dropped. Each cue has a shortest interval between two plays, so
// 2 000 balls make a patter rather than a roar.

#include <array>
#include <string>

#include "engine/scene/services.h"

namespace engine {
class SoundPlayer;
class World;
}  // namespace engine

namespace game {

enum class SoundCue { BallClick, DoorPass, GoalCount, Pencil, Coin, Win, Lose, Tap };
inline constexpr int kSoundCueCount = 8;

class SoundService {
 public:
  SoundService(engine::World& world, engine::SoundPlayer& player);

  static SoundService* Of(engine::World& world);

  // `strength` in [0, 1] sets the loudness of a cue that varies (an impact); `pitch` shifts it (1: as made).
  // Returns whether it played: not while sound is off, nor within the cue's interval since its last play.
  bool Play(SoundCue cue, float strength = 1.0f, float pitch = 1.0f);

  // Sound effects and music are switched apart; music starts at once when switched on.
  void SetSoundOn(bool on) { soundOn_ = on; }
  bool soundOn() const { return soundOn_; }
  void SetMusicOn(bool on);
  bool musicOn() const { return musicOn_; }

  // Game seconds that must pass between two plays of a cue.
  static float MinimumInterval(SoundCue cue);
  // The sound bank's name for a cue ("ball_click").
  static const char* SoundName(SoundCue cue);

 private:
  engine::World& world_;
  engine::SoundPlayer& player_;
  bool soundOn_ = true;
  bool musicOn_ = false;
  unsigned music_ = 0;
  std::array<double, kSoundCueCount> lastPlayed_;
  engine::ServiceInstallation installation_;
};

}  // namespace game
