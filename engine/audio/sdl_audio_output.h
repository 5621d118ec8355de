#pragma once
// The window's speakers: an SDL audio device that pulls its samples from a Mixer on SDL's audio thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

class SdlAudioOutput {
 public:
  // Null, with the reason in `error`, on a machine with no audio device: the game then runs silently.
  static std::unique_ptr<SdlAudioOutput> Open(Mixer& mixer, std::string& error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

 private:
  SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {}
  static void Pull(void* self, std::uint8_t* stream, int bytes);

  Mixer& mixer_;
  std::uint32_t device_ = 0;
};

}  // namespace engine
