#pragma once
// A run's sound: the bank from content and the game's cues attached to the world, played through the window's
// one mixer and device. Without an audio device (or with a damaged bank) the game runs silently, saying so in
// one line.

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
  // The device opens on the first run that has sounds and stays open for the window's life: a page's audio
  // callback may still come for a device already closed, and reads it freed, so runs never close it.
  struct Speakers {
    engine::Mixer mixer;
    std::unique_ptr<engine::SdlAudioOutput> output;  // after the mixer it pulls from, so it goes first
  };

  WindowSound(engine::World& world, std::filesystem::path contentRoot, Speakers& speakers);
  ~WindowSound();

  // Each frame after one is presented: starts the synthesis, or finishes the set-up once it is done.
  void Poll();

 private:
  void Finish(engine::SoundBank::LoadResult loaded);

  engine::World& world_;
  std::filesystem::path bankFile_;
  std::future<engine::SoundBank::LoadResult> loading_;
  bool finished_ = false;
  Speakers& speakers_;
  std::unique_ptr<engine::SoundPlayer> player_;
};

}  // namespace app
