#pragma once
// The window's sound: the bank from content, a mixer, the device, and the game's cues attached to the world.
// Without an audio device (or with a damaged bank) the game runs silently, saying so in one line.

#include <filesystem>
#include <future>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_output.h"

namespace engine {
class World;
}

namespace app {

// Synthesising the bank is a tenth of a second the first frame does not wait for: it starts once that frame is
// on the screen (on a worker thread natively; in the page, which has none, on the main thread), and the device
// opens and the cues attach when it is done. Until then the game is silent and the pause panel says NO AUDIO.
class WindowSound {
 public:
  WindowSound(engine::World& world, std::filesystem::path contentRoot);
  ~WindowSound();

  // Each frame after one is presented: starts the synthesis, or finishes the set-up once it is done.
  void Poll();

 private:
  void Finish(engine::SoundBank::LoadResult loaded);

  engine::World& world_;
  std::filesystem::path bankFile_;
  std::future<engine::SoundBank::LoadResult> loading_;
  bool finished_ = false;
  engine::Mixer mixer_;
  std::unique_ptr<engine::SoundPlayer> player_;
  std::unique_ptr<engine::SdlAudioOutput> output_;
};

}  // namespace app
