/*
 * Checks the mixer's sums, limiting, resampling, voice stealing and refusals on constant-valued
 * sounds, whose output can be worked out by hand. Tests start voices with Play, draw output with
 * Pull and compare single samples. Each Pull moves the voices on, so a later Pull in the same test
 * continues where the last one stopped.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

// The default rate equals that of the mixers here, so at normal pitch one sound sample gives one
// output sample.
std::shared_ptr<const Sound> Constant(float value, int samples, int rate = 100, bool loop = false) {
  auto sound = std::make_shared<Sound>();
  sound->sampleRate = rate;
  sound->samples.assign(static_cast<std::size_t>(samples), value);
  sound->loop = loop;
  return sound;
}

std::vector<float> Pull(Mixer& mixer, int frames) {
  // Filled with a value no test expects, so a sample that Mix leaves unwritten, or adds to instead
  // of overwriting, shows up.
  std::vector<float> out(static_cast<std::size_t>(frames), 123.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, QuietVoicesAddUpExactlyAndEndWhenTheirSoundDoes) {
  Mixer mixer(100);
  mixer.Play(Constant(0.2f, 4), 1.0f);
  mixer.Play(Constant(0.3f, 2), 0.5f);
  const std::vector<float> out = Pull(mixer, 6);
  EXPECT_FLOAT_EQ(out[0], 0.2f + 0.15f);
  EXPECT_FLOAT_EQ(out[1], 0.2f + 0.15f);
  EXPECT_FLOAT_EQ(out[2], 0.2f);
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, LoudSumsAreLimitedInsideFullScaleWithoutChangingSign) {
  Mixer mixer(100);
  // Unlimited, eight voices of 0.9 would add up to 7.2.
  for (int i = 0; i < 8; ++i) mixer.Play(Constant(0.9f, 10), 1.0f);
  for (float sample : Pull(mixer, 10)) {
    EXPECT_GT(sample, Mixer::kLimitKnee);
    EXPECT_LE(sample, 1.0f);
  }
  // The positive voices had 10 samples and ended in the Pull above, so only these two sound now,
  // with a plain sum of -1.8.
  mixer.Play(Constant(-0.9f, 10), 1.0f);
  mixer.Play(Constant(-0.9f, 10), 1.0f);
  EXPECT_LT(Pull(mixer, 1)[0], -Mixer::kLimitKnee);
}

TEST(Mixer, PitchResamplesAndADifferentRateIsConverted) {
  Mixer mixer(100);
  mixer.Play(Constant(0.5f, 10, 100), 1.0f, 2.0f);  // twice as fast: over in 5 output samples
  std::vector<float> out = Pull(mixer, 8);
  EXPECT_FLOAT_EQ(out[4], 0.5f);
  EXPECT_FLOAT_EQ(out[5], 0.0f);
  // Each output sample advances the sound by half a sample: out[18] falls on index 9, the last
  // one, and out[20] on 10, past the end.
  mixer.Play(Constant(0.5f, 10, 50), 1.0f);  // a 50 Hz sound lasts twice as many 100 Hz samples
  out = Pull(mixer, 22);
  EXPECT_FLOAT_EQ(out[18], 0.5f);  // the last sample fades into the silence after it
  EXPECT_FLOAT_EQ(out[20], 0.0f);
}

TEST(Mixer, FullVoicesGiveWayToALouderSoundAndDropAQuieterOne) {
  Mixer mixer(100, 2);
  const auto quiet = mixer.Play(Constant(0.1f, 50), 0.2f);
  const auto middle = mixer.Play(Constant(0.1f, 50), 0.5f);
  // Quieter than both playing voices, so it is refused; a handle of 0 means nothing was started.
  EXPECT_EQ(mixer.Play(Constant(0.1f, 50), 0.1f), 0u);
  // Takes the place of the 0.2 voice, the quieter of the two.
  const auto loud = mixer.Play(Constant(0.1f, 50), 0.9f);
  EXPECT_NE(loud, 0u);
  EXPECT_FALSE(mixer.Playing(quiet));
  EXPECT_TRUE(mixer.Playing(middle));
  EXPECT_TRUE(mixer.Playing(loud));
}

TEST(Mixer, LoopsPlayUntilStoppedAndMasterGainSilencesWithoutStopping) {
  Mixer mixer(100);
  const auto music = mixer.Play(Constant(0.4f, 3, 100, true), 1.0f);
  EXPECT_FLOAT_EQ(Pull(mixer, 10)[9], 0.4f);
  mixer.SetMasterGain(0.0f);
  EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.0f);
  EXPECT_TRUE(mixer.Playing(music));
  // Gain is restored before the stop, so the silence that follows comes from Stop and not from the
  // gain.
  mixer.SetMasterGain(1.0f);
  mixer.Stop(music);
  EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.0f);
  EXPECT_FALSE(mixer.Playing(music));
}

TEST(Mixer, RefusesWhatCannotBeHeard) {
  Mixer mixer(100);
  EXPECT_EQ(mixer.Play(nullptr, 1.0f), 0u);
  EXPECT_EQ(mixer.Play(Constant(0.5f, 0), 1.0f), 0u);
  EXPECT_EQ(mixer.Play(Constant(0.5f, 4), 0.0f), 0u);
  // NaN fails every ordered comparison, so a check such as pitch <= 0 alone would let it through.
  EXPECT_EQ(mixer.Play(Constant(0.5f, 4), 1.0f, std::nanf("")), 0u);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace
}  // namespace engine
