// Sound bank files as the window reads them: whatever is accepted synthesises within the bank's budget to finite
// samples, and the mixer, playing every sound at once at the pitches the game uses, stays within ±1.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/content/json_read.h"

namespace {

constexpr int kRate = 22050;

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<engine::SoundBank> bank;
  try {
    bank.emplace(engine::SoundBank::Parse(std::string_view(reinterpret_cast<const char*>(data), size), kRate));
  } catch (const engine::ContentError&) {
    return 0;
  }
  engine::Mixer mixer(44100, 24);
  for (const auto& name : bank->Names()) {
    const auto sound = bank->Find(name);
    Check(sound != nullptr);
    for (float sample : sound->samples) Check(std::isfinite(sample));
    for (float pitch : {1.0f, 0.7f, 3.0f}) mixer.Play(sound, 1.0f, pitch);
  }
  std::vector<float> out(4096);
  for (int block = 0; block < 8 && mixer.activeVoices() > 0; ++block) {
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    for (float sample : out) Check(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
  }
  return 0;
}
