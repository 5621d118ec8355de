#include "app/window_sound.h"

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/ui/sound_cues.h"

namespace app {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kBankRate = 22050;  // synthesised sounds hold nothing above 10 kHz
constexpr int kVoices = 24;

}  // namespace

WindowSound::WindowSound(engine::World& world, const std::filesystem::path& contentRoot)
    : mixer_(kOutputRate, kVoices) {
  auto loaded = engine::SoundBank::Load(contentRoot / "Sounds" / "sounds.json", kBankRate);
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
  game::SoundCues::Attach(world, *player_);
}

// The device stops pulling before the mixer and the sounds it reads go.
WindowSound::~WindowSound() { output_.reset(); }

}  // namespace app
