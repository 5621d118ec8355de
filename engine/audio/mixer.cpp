/*
 * Keeps a list of playing voices and adds them into an output buffer on demand. Play appends a
 * voice or replaces the weakest one; Mix advances each voice by its own step, drops those that
 * have finished and limits the sum. The control calls and Mix share the voice list under one
 * mutex, so a control call made during a Mix waits until that buffer is done.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SoftLimit(float x) {
  const float magnitude = std::abs(x);
  if (magnitude <= Mixer::kLimitKnee) return x;
  const float room = 1.0f - Mixer::kLimitKnee;
  // tanh starts with slope 1, so the curve leaves the knee without a kink and flattens towards 1.
  // A sum of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
  return std::copysign(Mixer::kLimitKnee + room * std::tanh((magnitude - Mixer::kLimitKnee) / room), x);
}

}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(std::max(1, sampleRate)), maxVoices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

float Mixer::Audibility(const Voice& voice) const {
  if (voice.sound->loop) return voice.gain;
  const double left = static_cast<double>(voice.sound->samples.size()) - voice.position;
  // A one-shot counts at full gain until its last 0.05 seconds, then linearly less: at gain 0.6
  // with 0.025 seconds left it counts as 0.3.
  return voice.gain * static_cast<float>(std::min(1.0, left / (0.05 * voice.sound->sampleRate)));
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const Sound> sound, float gain, float pitch) {
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!sound || sound->samples.empty() || !(gain > 0.0f) || !(pitch > 0.0f)) return 0;
  std::lock_guard lock(mutex_);
  Voice voice{std::move(sound), nextId_++, 0.0, 1.0f, gain};
  // The parameter was moved from above, so the rate is read through the voice. A 22050 Hz sound on
  // a 44100 Hz mixer at pitch 1 steps by 0.5.
  voice.step = pitch * static_cast<float>(voice.sound->sampleRate) / static_cast<float>(sampleRate_);
  if (nextId_ == 0) nextId_ = 1;
  if (voices_.size() < maxVoices_) {
    voices_.push_back(std::move(voice));
    return voices_.back().id;
  }
  auto weakest = std::min_element(voices_.begin(), voices_.end(),
                                  [this](const Voice& a, const Voice& b) { return Audibility(a) < Audibility(b); });
  // On a tie the voice already playing stays.
  if (Audibility(*weakest) >= voice.gain) return 0;
  *weakest = std::move(voice);
  return weakest->id;
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool Mixer::Playing(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int Mixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterGain_ = std::max(0.0f, gain);
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + std::max(0, frames), 0.0f);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = voice.sound->samples;
    const double size = static_cast<double>(samples.size());
    for (int i = 0; i < frames; ++i) {
      if (voice.position >= size) {
        if (!voice.sound->loop) break;
        // Subtracting the size instead of resetting to 0 keeps the fractional overshoot, so a loop
        // does not drift.
        voice.position -= size;
      }
      const auto index = static_cast<std::size_t>(voice.position);
      const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
      // Past the last sample a loop blends into its first one, and a one-shot blends into silence.
      const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.sound->loop ? samples[0] : 0.0f);
      out[i] += voice.gain * (samples[index] + (next - samples[index]) * fraction);
      voice.position += voice.step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return !v.sound->loop && v.position >= static_cast<double>(v.sound->samples.size());
  });
  for (int i = 0; i < frames; ++i) out[i] = SoftLimit(out[i] * masterGain_);
}

}  // namespace engine
