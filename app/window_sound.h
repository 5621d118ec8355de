#pragma once
// The window's sound: the bank from content, a mixer, the device, and the game's cues attached to the world.
// Without an audio device (or with a damaged bank) the game runs silently, saying so in one line.

#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_output.h"

namespace engine {
class World;
}

namespace app {

class WindowSound {
 public:
  WindowSound(engine::World& world, const std::filesystem::path& contentRoot);
  ~WindowSound();
  bool heard() const { return output_ != nullptr; }

 private:
  engine::Mixer mixer_;
  std::unique_ptr<engine::SoundPlayer> player_;
  std::unique_ptr<engine::SdlAudioOutput> output_;
};

}  // namespace app
