/*
 * Renders a recipe by adding its notes one after another into a single buffer, each sample being
 * volume times envelope times waveform. The noise state runs on from note to note, so the order of
 * the notes affects the result when several use noise.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kFadeSeconds = 0.004f;

float Wave(Waveform wave, float phase, std::uint32_t& noise) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    // Phase runs from 0 up to 1: the triangle starts at 1, reaches -1 at 0.5 and climbs back.
    case Waveform::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The upper 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

float Envelope(const Note& note, float t) {
  const float rise = note.attack > 0.0f ? std::min(1.0f, t / note.attack) : 1.0f;
  const float fall = note.decay > 0.0f ? std::exp(-std::max(0.0f, t - note.attack) / note.decay) : 1.0f;
  // Stays at 1 until the last 4 ms, then falls to 0 at the note's end, whatever level the decay
  // has left.
  const float fade = std::min(1.0f, (note.duration - t) / kFadeSeconds);
  return rise * fall * std::max(0.0f, fade);
}

}  // namespace

Sound Synthesize(const SoundRecipe& recipe, int sampleRate) {
  Sound sound;
  sound.sampleRate = sampleRate;
  sound.loop = recipe.loop;
  float end = recipe.length;
  if (end <= 0.0f)
    for (const Note& note : recipe.notes) end = std::max(end, note.start + note.duration);
  sound.samples.assign(static_cast<std::size_t>(std::ceil(end * static_cast<float>(sampleRate))), 0.0f);

  std::uint32_t noise = 0x2545f491u;
  const float dt = 1.0f / static_cast<float>(sampleRate);
  for (const Note& note : recipe.notes) {
    if (note.duration <= 0.0f || note.frequency <= 0.0f) continue;
    const auto first = static_cast<std::size_t>(note.start * static_cast<float>(sampleRate));
    const auto count = static_cast<std::size_t>(note.duration * static_cast<float>(sampleRate));
    // The rate that makes exp(glide * duration) equal the ratio of the two pitches. From 440 to
    // 880 over 0.5 s it is about 1.386, which gives about 622 Hz halfway.
    const float glide = std::log(std::max(note.frequencyEnd, 1.0f) / note.frequency) / note.duration;
    float phase = 0.0f;
    // The second test cuts off notes that run past a length set by the recipe.
    for (std::size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
      const float t = static_cast<float>(i) * dt;
      sound.samples[first + i] += note.volume * Envelope(note, t) * Wave(note.wave, phase, noise);
      // Adding up phase step by step keeps the wave continuous while the pitch changes.
      phase += note.frequency * std::exp(glide * t) * dt;
      phase -= std::floor(phase);
    }
  }
  return sound;
}

}  // namespace engine
