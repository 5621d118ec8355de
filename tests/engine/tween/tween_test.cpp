/*
 * Drives a TweenRunner by hand with chosen time steps and checks what its tweens pass to their
 * setters, when their completion callbacks run and what their handles report. Tweens are created
 * through To and its chained settings, and they move only inside Advance, so no result depends on
 * a real clock. Expected numbers follow from the total time advanced: delay first, then loops,
 * then the ease within the current loop.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/log.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// One linear float tween from 0 to 1, recording what reaches its setter.
struct Probe {
  // Starts outside the 0 to 1 range of the tween, so a setter that never ran can be told from one
  // that passed 0.
  float value = -1.0f;
  int calls = 0;
  int completions = 0;

  // Both callbacks capture this, so the probe must stay at its address while the runner can still
  // advance the tween. The returned handle lets a test add a delay or loops before the first
  // Advance.
  TweenHandle Start(TweenRunner& runner, float duration) {
    return runner
        .To(
            [this](float v) {
              value = v;
              ++calls;
            },
            0.0f, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }
};

TEST(TweenTest, EveryValueTypeLandsExactlyOnItsEndAndCompletesOnce) {
  struct Case {
    float duration;
    float step;
    int frames;
  };
  // The frame counts are chosen so that the last step is the one that finishes the tween; the loop
  // below fails if it finishes sooner.
  const Case cases[] = {
      {1.0f, 0.1f, 10},          // 0.1f is not exact in binary
      {0.5f, 1.0f / 60.0f, 30},  // frame steps
      {0.3f, 0.1f, 3},           // the float steps add up to slightly less than 0.3f
      {0.2f, 5.0f, 1},           // one step far past the end
      {0.0f, 0.0f, 1},           // no duration: done on the first advance, even an empty one
  };
  const glm::vec2 endVec2(-3.3f, 0.1f);
  const glm::vec3 endVec3(1.1f, -2.3f, 7.9f);
  const glm::vec4 endColour(0.9f, 0.2f, 0.35f, 0.7f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s in steps of " << c.step);
    TweenRunner runner;
    float f = 0.0f;
    glm::vec2 v2(0.0f);
    glm::vec3 v3(0.0f);
    glm::vec4 colour(1.0f);
    int completions = 0;
    // All four tweens share this counter, so the total must go from 0 to 4 within the last frame.
    const auto complete = [&] { ++completions; };
    runner.To([&](float v) { f = v; }, 0.0f, 0.7f, c.duration).SetEase(Ease::OutBounce).OnComplete(complete);
    runner.To([&](glm::vec2 v) { v2 = v; }, v2, endVec2, c.duration).SetEase(Ease::OutBack).OnComplete(complete);
    runner.To([&](glm::vec3 v) { v3 = v; }, v3, endVec3, c.duration).OnComplete(complete);
    runner.To([&](glm::vec4 v) { colour = v; }, colour, endColour, c.duration)
        .SetEase(Ease::InOutSine)
        .OnComplete(complete);

    for (int frame = 0; frame < c.frames; ++frame) {
      EXPECT_EQ(completions, 0) << "completed early, before frame " << frame;
      runner.Advance(c.step);
    }
    // Compared exactly: the last call has to pass the end value itself, since start plus scaled
    // difference may be off by a rounding error.
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(v2, endVec2);
    EXPECT_EQ(v3, endVec3);
    EXPECT_EQ(colour, endColour);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(runner.ActiveCount(), 0u);

    // A late call would write 0.7 again and go unnoticed, so the variable is first set to a value
    // the tween never produces.
    f = 42.0f;
    runner.Advance(1.0f);
    EXPECT_EQ(f, 42.0f) << "setter called after the end";
    EXPECT_EQ(completions, 4);
  }
}

TEST(TweenTest, ProgressFollowsTheEaseWhichDefaultsToOutQuad) {
  TweenRunner runner;
  float byDefault = 0.0f;
  float overshooting = 0.0f;
  runner.To([&](float v) { byDefault = v; }, 0.0f, 10.0f, 2.0f);
  runner.To([&](float v) { overshooting = v; }, 0.0f, 10.0f, 2.0f).SetEase(Ease::OutBack);
  runner.Advance(1.0f);
  // Halfway, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, which is 7.5 on the way from 0 to 10. OutBack
  // runs past its end before settling, so it is already above 10.
  EXPECT_FLOAT_EQ(byDefault, 7.5f);
  EXPECT_GT(overshooting, 10.0f);
}

TEST(TweenTest, DelayHoldsTheTweenBeforeItMoves) {
  TweenRunner runner;
  Probe probe;
  TweenHandle tween = probe.Start(runner, 1.0f).SetDelay(0.5f);

  runner.Advance(0.25f);
  EXPECT_EQ(probe.calls, 0);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());

  runner.Advance(0.5f);  // the overshoot past the delay counts
  // 0.25 + 0.5 seconds have passed and the delay took 0.5, which leaves 0.25 of a one second
  // tween.
  EXPECT_FLOAT_EQ(probe.value, 0.25f);
  EXPECT_TRUE(tween.IsPlaying());

  runner.Advance(0.75f);
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_EQ(probe.completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTest, GetterReadsTheStartValueOnceWhenTheDelayEnds) {
  TweenRunner runner;
  float x = 0.0f;
  int reads = 0;
  const auto read = [&] {
    ++reads;
    return x;
  };
  runner
      .To(
          read, [&](float v) { x = v; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetLoops(2);
  x = 4.0f;  // moved by something else during the delay

  // This step uses up exactly the delay. The getter reads 4 here, and with no time left over the
  // value stays there.
  runner.Advance(0.5f);
  EXPECT_EQ(x, 4.0f);
  runner.Advance(0.5f);
  // Half of the way from 4 to 10. The next step brings the playing time to 1.25 seconds, a quarter
  // into the second loop: 4 + 6 * 0.25 = 5.5.
  EXPECT_FLOAT_EQ(x, 7.0f);
  runner.Advance(0.75f);  // second loop restarts from the value read, not from the first loop's end
  EXPECT_FLOAT_EQ(x, 5.5f);
  EXPECT_EQ(reads, 1);
}

TEST(TweenTest, NewTweensFirstMoveOnTheNextAdvance) {
  TweenRunner runner;
  Probe first;
  Probe second;
  // The second tween is added from inside the first one's completion, while the runner is still in
  // the middle of Advance.
  first.Start(runner, 0.5f).OnComplete([&] { second.Start(runner, 1.0f); });
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(runner.ActiveCount(), 1u);

  runner.Advance(0.5f);
  EXPECT_EQ(first.value, 1.0f);
  EXPECT_EQ(second.calls, 0) << "created during the advance, so it waits for the next one";
  EXPECT_EQ(runner.ActiveCount(), 1u);

  runner.Advance(0.5f);
  EXPECT_FLOAT_EQ(second.value, 0.5f);
}

TEST(TweenTest, LoopsRestartAndCarryTheOvershoot) {
  struct Case {
    int loops;
    float step;
    int frames;
    float expected;
    int completions;
  };
  // The value depends only on the time left after whole loops. With 3 loops, one step of 1.5 ends
  // halfway through the second, while 5.0 runs past all three and stops at 1 with a single
  // completion.
  const Case cases[] = {
      {-1, 2.25f, 1, 0.25f, 0},                             // two whole loops inside one advance
      {-1, 0.25f, 9, 0.25f, 0}, {-1, 1000.5f, 1, 0.5f, 0},  // endless stays endless
      {3, 1.5f, 1, 0.5f, 0},    {3, 0.5f, 6, 1.0f, 1},      // ends on the last loop's end value
      {3, 5.0f, 1, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, " << c.frames << " x " << c.step);
    TweenRunner runner;
    Probe probe;
    TweenHandle tween = probe.Start(runner, 1.0f).SetLoops(c.loops, LoopType::Restart);
    for (int frame = 0; frame < c.frames; ++frame) runner.Advance(c.step);
    EXPECT_FLOAT_EQ(probe.value, c.expected);
    EXPECT_EQ(probe.completions, c.completions);
    EXPECT_EQ(tween.IsActive(), c.completions == 0);
  }
}

TEST(TweenTest, YoyoPlaysEveryOtherLoopBackwards) {
  TweenRunner runner;
  Probe probe;
  probe.Start(runner, 1.0f).SetLoops(2, LoopType::Yoyo);
  runner.Advance(1.25f);
  // 1.25 seconds is a quarter into the backward loop, so the value is 1 - 0.25. An even number of
  // yoyo loops ends on the start value, which is why the last check expects 0.
  EXPECT_FLOAT_EQ(probe.value, 0.75f);
  runner.Advance(0.75f);
  EXPECT_EQ(probe.value, 0.0f);
  EXPECT_EQ(probe.completions, 1);
}

TEST(TweenTest, TimingIsFixedOnceTheTweenStarts) {
  TweenRunner runner;
  Probe probe;
  TweenHandle tween = probe.Start(runner, 1.0f);
  runner.Advance(0.5f);
  LogCapture log;
  // The tween has already moved, so each setter logs a line and changes nothing: it still
  // completes after one second in total, without the delay or the extra loops.
  tween.SetDelay(2.0f).SetLoops(3);
  EXPECT_EQ(log.CountContaining("tween: "), 2);
  runner.Advance(0.5f);
  EXPECT_EQ(probe.completions, 1);
}

}  // namespace
}  // namespace engine
