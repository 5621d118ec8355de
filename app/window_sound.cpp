/*
 * Brings a run's sound up through repeated calls to Poll. Natively the first call starts the load
 * and a later one hands its result to Finish; under Emscripten one call does both. Finish logs a
 * failure once and leaves player_ null.
 */
#include "app/window_sound.h"

#include <chrono>
#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/ui/sound_cues.h"

namespace app {
namespace {

// Half the rate, 11025 Hz, is the highest frequency it can carry, just above that 10 kHz.
constexpr int kBankRate = 22050;  // synthesised sounds hold nothing above 10 kHz

}  // namespace

WindowSound::WindowSound(engine::World& world, std::filesystem::path contentRoot, Speakers& speakers)
    : world_(world), bankFile_(std::move(contentRoot) / "Sounds" / "sounds.json"), speakers_(speakers) {}

void WindowSound::Poll() {
  if (finished_) return;
  if (!loading_.valid()) {
#if defined(__EMSCRIPTEN__)
    Finish(engine::SoundBank::Load(bankFile_, kBankRate));
#else
    // The lambda copies the path, so the worker reads no member of this object.
    loading_ = std::async(std::launch::async, [file = bankFile_] { return engine::SoundBank::Load(file, kBankRate); });
#endif
    return;
  }
  // A zero wait only asks for the status, so the frame never blocks here.
  if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish(loading_.get());
}

void WindowSound::Finish(engine::SoundBank::LoadResult loaded) {
  // Set before the early returns: get() has left loading_ invalid, so without this the next Poll
  // would load again, even after a failure.
  finished_ = true;
  if (!loaded.bank) {
    engine::LogError("sound: " + loaded.error + "; the game runs silently");
    return;
  }
  if (!speakers_.output) {
    std::string error;
    speakers_.output = engine::SdlAudioOutput::Open(speakers_.mixer, error);
    if (!speakers_.output) {
      engine::LogInfo("sound: no audio device (" + error + "); the game runs silently");
      return;
    }
  }
  player_ = std::make_unique<engine::SoundPlayer>(std::move(*loaded.bank), speakers_.mixer);
  game::SoundCues::Attach(world_, *player_);
}

// The run's voices end with it (the device stays, for the next run); a synthesis still running is waited for.
WindowSound::~WindowSound() {
  // Voices stop while player_, which took the bank, still exists; members are destroyed after this
  // body.
  speakers_.mixer.StopAll();
  if (loading_.valid()) loading_.wait();
}

}  // namespace app
