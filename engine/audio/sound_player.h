#pragma once
// What the game plays sounds through: a bank of named sounds over a mixer. A world that should be heard has one
// among its services; the simulator and the tests install none, so nothing there opens a device.

#include <string>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"

namespace engine {

class SoundPlayer {
 public:
  SoundPlayer(SoundBank bank, Mixer& mixer) : bank_(std::move(bank)), mixer_(mixer) {}

  // A name the bank does not hold plays nothing.
  Mixer::VoiceId Play(const std::string& name, float gain = 1.0f, float pitch = 1.0f) {
    return mixer_.Play(bank_.Find(name), gain, pitch);
  }
  void Stop(Mixer::VoiceId voice) { mixer_.Stop(voice); }
  bool Playing(Mixer::VoiceId voice) const { return mixer_.Playing(voice); }

 private:
  SoundBank bank_;
  Mixer& mixer_;
};

}  // namespace engine
