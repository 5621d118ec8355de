/*
 * Turns sound cues into named plays on the sound player, holding back a cue that comes too soon
 * after its last play. Play keeps one time stamp per cue, measured in the world's game time, while
 * music runs apart from the cues under a single handle.
 */
#include "game/core/sound_service.h"

#include <algorithm>

#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"

namespace game {
namespace {

constexpr const char* kMusic = "music";
constexpr float kMusicGain = 0.35f;

}  // namespace

SoundService::SoundService(engine::World& world, engine::SoundPlayer& player)
    : world_(world), player_(player), installation_(world.services().Install(*this)) {
  // A time far in the past lets each cue's first play through, even at time zero.
  lastPlayed_.fill(-1e9);
}

SoundService* SoundService::Of(engine::World& world) { return world.services().Get<SoundService>(); }

float SoundService::MinimumInterval(SoundCue cue) {
  switch (cue) {
    case SoundCue::BallClick: return 0.045f;
    case SoundCue::DoorPass: return 0.08f;
    case SoundCue::GoalCount: return 0.06f;
    case SoundCue::Pencil: return 0.07f;
    case SoundCue::Coin: return 0.05f;
    case SoundCue::Win:
    case SoundCue::Lose: return 1.0f;
    case SoundCue::Tap: return 0.05f;
  }
  return 0.0f;
}

const char* SoundService::SoundName(SoundCue cue) {
  switch (cue) {
    case SoundCue::BallClick: return "ball_click";
    case SoundCue::DoorPass: return "door_pass";
    case SoundCue::GoalCount: return "goal_count";
    case SoundCue::Pencil: return "pencil";
    case SoundCue::Coin: return "coin";
    case SoundCue::Win: return "win";
    case SoundCue::Lose: return "lose";
    case SoundCue::Tap: return "tap";
  }
  return "";
}

bool SoundService::Play(SoundCue cue, float strength, float pitch) {
  if (!soundOn_) return false;
  double& last = lastPlayed_[static_cast<std::size_t>(cue)];
  const double now = world_.time().time;
  // A refused play leaves the stamp alone: a ball click at 1.00 s blocks one at 1.03 s, but one at
  // 1.05 s passes its 0.045 s interval.
  if (now - last < MinimumInterval(cue)) return false;
  last = now;
  return player_.Play(SoundName(cue), std::clamp(strength, 0.0f, 1.0f), pitch) != 0;
}

void SoundService::SetMusicOn(bool on) {
  musicOn_ = on;
  // Switching on while the music is still playing keeps the current play and does not start a
  // second.
  if (on && !player_.Playing(music_)) music_ = player_.Play(kMusic, kMusicGain);
  if (!on) {
    player_.Stop(music_);
    music_ = 0;
  }
}

}  // namespace game
