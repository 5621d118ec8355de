#include "app/window_sound.h"

#include <chrono>
#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/ui/sound_cues.h"

namespace app {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kBankRate = 22050;  // synthesised sounds hold nothing above 10 kHz
constexpr int kVoices = 24;

}  // namespace

WindowSound::WindowSound(engine::World& world, std::filesystem::path contentRoot)
    : world_(world), bankFile_(std::move(contentRoot) / "Sounds" / "sounds.json"), mixer_(kOutputRate, kVoices) {}

void WindowSound::Poll() {
  if (finished_) return;
  if (!loading_.valid()) {
#if defined(__EMSCRIPTEN__)
    Finish(engine::SoundBank::Load(bankFile_, kBankRate));
#else
    loading_ = std::async(std::launch::async, [file = bankFile_] { return engine::SoundBank::Load(file, kBankRate); });
#endif
    return;
  }
  if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish(loading_.get());
}

void WindowSound::Finish(engine::SoundBank::LoadResult loaded) {
  finished_ = true;
  if (!loaded.bank) {
    engine::LogError("sound: " + loaded.error + "; the game runs silently");
    return;
  }
  std::string error;
  output_ = engine::SdlAudioOutput::Open(mixer_, error);
  if (!output_) {
    engine::LogInfo("sound: no audio device (" + error + "); the game runs silently");
    return;
  }
  player_ = std::make_unique<engine::SoundPlayer>(std::move(*loaded.bank), mixer_);
  game::SoundCues::Attach(world_, *player_);
}

// The device stops pulling before the mixer and the sounds it reads go; a synthesis still running is waited for.
WindowSound::~WindowSound() {
  output_.reset();
  if (loading_.valid()) loading_.wait();
}

}  // namespace app
