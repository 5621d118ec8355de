/*
 * Checks synthesized recipes for length, loudness, silence and repeatability. Peak measures the
 * loudest sample in a window, so the tests need not know the exact waveform.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Covers from up to but not including to, cut at the sound's end. A window wholly past the end
// gives 0, the same as silence.
float Peak(const Sound& sound, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, sound.samples.size()); ++i)
    peak = std::max(peak, std::abs(sound.samples[i]));
  return peak;
}

TEST(Synth, NotesLaidOutInTimeMakeTheSoundTheirLength) {
  SoundRecipe recipe;
  recipe.notes.push_back(Note{Waveform::Sine, 0.0f, 0.1f, 100.0f, 100.0f, 0.5f, 0.0f, 0.0f});
  recipe.notes.push_back(Note{Waveform::Square, 0.3f, 0.1f, 100.0f, 100.0f, 0.25f, 0.0f, 0.0f});
  const Sound sound = Synthesize(recipe, 1000);
  EXPECT_EQ(sound.samples.size(), 400u);
  // Ten samples a cycle lie 36 degrees apart; the nearest to the crest, at 72 degrees, gives 0.5 ×
  // 0.951 = 0.476, hence the wide tolerance.
  EXPECT_NEAR(Peak(sound, 0, 100), 0.5f, 0.03f);  // 100 Hz seen at 1 kHz misses the crest
  EXPECT_FLOAT_EQ(Peak(sound, 110, 300), 0.0f);   // silence between the notes
  EXPECT_NEAR(Peak(sound, 300, 390), 0.25f, 1e-6f);
  recipe.length = 1.0f;
  recipe.loop = true;
  const Sound looped = Synthesize(recipe, 1000);
  EXPECT_EQ(looped.samples.size(), 1000u);
  EXPECT_TRUE(looped.loop);
}

TEST(Synth, NotesFadeOutSoNoneEndsOnAClick) {
  SoundRecipe recipe;
  // A square wave at full volume does not pass through small values by itself, so a last sample
  // near zero must come from the fade.
  recipe.notes.push_back(Note{Waveform::Square, 0.0f, 0.05f, 200.0f, 200.0f, 1.0f, 0.0f, 0.0f});
  const Sound sound = Synthesize(recipe, 44100);
  EXPECT_LT(std::abs(sound.samples.back()), 0.02f);
  EXPECT_NEAR(Peak(sound, 0, 1000), 1.0f, 1e-6f);
}

TEST(Synth, DecayAndNoiseAreRepeatable) {
  SoundRecipe recipe;
  recipe.notes.push_back(Note{Waveform::Noise, 0.0f, 0.5f, 1.0f, 1.0f, 0.8f, 0.0f, 0.05f});
  const Sound a = Synthesize(recipe, 8000);
  const Sound b = Synthesize(recipe, 8000);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_GT(Peak(a, 0, 200), 0.4f);
  EXPECT_LT(Peak(a, 3000, 4000), 0.01f);  // eight time constants later
}

}  // namespace
}  // namespace engine
