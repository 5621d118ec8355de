/*
 * Checks the ways a tween or sequence can end: by running out, by a kill with or without
 * completion, by losing its target, or by an exception from game code. A probe records what
 * reaches its setter and its completion action, the test advances the runner by hand, and handles,
 * the active count and the captured log show what is left. The common rule is that an ended
 * animation makes no more calls, even if it ends in the middle of an advance or from inside its
 * own callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// A linear 0 -> 1 float tween that records what reaches its setter and how often it completes.
struct Probe {
  float value = -1.0f;
  int calls = 0;
  int completions = 0;
  std::function<void()> duringSet;  // runs inside the setter, after the value is stored

  // The actions capture this probe by address, so it must not move or die while the runner may
  // still call them.
  TweenHandle Start(TweenRunner& runner, float duration) {
    return runner
        .To(
            [this](float v) {
              value = v;
              ++calls;
              if (duringSet) duringSet();
            },
            0.0f, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }
};

TEST(TweenLifetimeTest, KillStopsWhereItIsWithoutCompleting) {
  TweenRunner runner;
  Probe probe;
  TweenHandle tween = probe.Start(runner, 1.0f);
  runner.Advance(0.5f);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(runner.ActiveCount(), 0u);

  runner.Advance(1.0f);
  EXPECT_FLOAT_EQ(probe.value, 0.5f);
  // The one call is from the advance; a plain kill does not touch the setter.
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.completions, 0);
}

TEST(TweenLifetimeTest, KillWithCompletionJumpsToTheEndOfTheCurrentLoop) {
  struct Case {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    float advanced;
    float expected;
  };
  // The end value depends on the direction of the current loop: at 1.5 s the yoyo tween is in its
  // second loop, heading back to 0, while the restarting one at 2.5 s still heads for 1. Loops
  // that have not begun are skipped.
  const Case cases[] = {
      {"mid-way", 0.0f, 1, LoopType::Restart, 0.5f, 1.0f},
      {"during the delay", 1.0f, 1, LoopType::Restart, 0.5f, 1.0f},
      {"before any advance", 0.0f, 1, LoopType::Restart, 0.0f, 1.0f},
      {"endless, third loop", 0.0f, -1, LoopType::Restart, 2.5f, 1.0f},
      {"loops still to come", 0.0f, 4, LoopType::Restart, 0.5f, 1.0f},
      {"yoyo, on its way back", 0.0f, -1, LoopType::Yoyo, 1.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenRunner runner;
    Probe probe;
    TweenHandle tween = probe.Start(runner, 1.0f).SetDelay(c.delay).SetLoops(c.loops, c.type);
    // Skipped for zero, so that this case kills a tween the runner has not advanced at all.
    if (c.advanced > 0.0f) runner.Advance(c.advanced);
    tween.Kill(true);
    EXPECT_EQ(probe.value, c.expected);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_FALSE(tween.IsActive());

    const int calls = probe.calls;
    // The first kill ended the tween, so a second one finds nothing to complete.
    tween.Kill(true);
    runner.Advance(1.0f);
    EXPECT_EQ(probe.calls, calls);
    EXPECT_EQ(probe.completions, 1);
  }
}

TEST(TweenLifetimeTest, HandlesWithoutALiveTweenDoNothing) {
  TweenRunner runner;
  Probe probe;
  // With no duration, the tween completes even in an advance of zero seconds, which leaves a
  // handle to a tween that has ended, unlike the default handle, which never had one.
  TweenHandle finished = probe.Start(runner, 0.0f);
  runner.Advance(0.0f);
  ASSERT_EQ(probe.completions, 1);

  LogCapture log;
  for (TweenHandle handle : {TweenHandle(), finished}) {
    handle.SetEase(Ease::OutBack).SetDelay(1.0f).SetLoops(2).OnComplete([] { FAIL(); });
    handle.Kill();
    handle.Kill(true);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
  }
  EXPECT_EQ(probe.completions, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST(TweenLifetimeTest, ExpiredTargetEndsQuietly) {
  struct Case {
    const char* name;
    float delay;
    bool inSequence;
    bool expiresMidAdvance;  // destroyed by an earlier tween's completion within the same advance
  };
  const Case cases[] = {
      {"tween", 0.0f, false, false},
      {"tween in its delay", 1.0f, false, false},
      {"sequence", 0.0f, true, false},
      {"tween, mid-advance", 0.0f, false, true},
      {"sequence, mid-advance", 0.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenRunner runner;
    auto owner = std::make_shared<int>(0);
    Probe probe;
    int callbacks = 0;
    // Started before the probe's tween and without duration, so it completes and destroys the
    // owner before the advance reaches the tween under test.
    if (c.expiresMidAdvance) runner.To([](float) {}, 0.0f, 1.0f, 0.0f).OnComplete([&] { owner.reset(); });
    TweenHandle tween = probe.Start(runner, 1.0f).SetDelay(c.delay);
    TweenHandle watched = tween;
    if (c.inSequence) {
      Sequence sequence = runner.CreateSequence();
      // The callback sits at time zero, so it would be the first thing to run if the target were
      // not checked before the steps.
      sequence.AppendCallback([&] { ++callbacks; }).Append(tween).OnComplete([&] { ++callbacks; });
      watched = sequence;
    }
    watched.SetTarget(owner);
    if (!c.expiresMidAdvance) owner.reset();

    LogCapture log;
    // Long enough for the delayed case too: 1 s of delay plus 1 s of tween.
    runner.Advance(2.0f);
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(watched.IsActive());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(TweenLifetimeTest, TargetDestroyedByItsOwnGameCodeStopsItThere) {
  TweenRunner runner;
  std::shared_ptr<int> owners[] = {std::make_shared<int>(0), std::make_shared<int>(0), std::make_shared<int>(0)};
  int after = 0;
  const auto count = [&] { ++after; };
  // The index is copied into the returned action, because the parameter is gone by the time it
  // runs.
  const auto destroy = [&](int owner) { return [&owners, owner] { owners[owner].reset(); }; };
  // Both callbacks sit at time zero, so the target has to be checked again between steps that fall
  // in the same instant.
  Sequence destroyedFirst = runner.CreateSequence();
  destroyedFirst.AppendCallback(destroy(0)).AppendCallback(count).SetTarget(owners[0]).OnComplete(count);
  // No step follows the callback here, so only the sequence's completion is left to hold back.
  Sequence destroyedLast = runner.CreateSequence();
  destroyedLast.AppendCallback(destroy(1)).SetTarget(owners[1]).OnComplete(count);
  Probe probe;
  probe.duringSet = destroy(2);
  probe.Start(runner, 1.0f).SetLoops(3).SetTarget(owners[2]);

  LogCapture log;
  runner.Advance(2.5f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(probe.calls, 1) << "the advance crossed two loop ends";
  EXPECT_EQ(probe.completions, 0);
  EXPECT_EQ(runner.ActiveCount(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(TweenLifetimeTest, LiveTargetDoesNotHoldTheTweenBack) {
  TweenRunner runner;
  auto owner = std::make_shared<int>(0);
  Probe probe;
  probe.Start(runner, 1.0f).SetTarget(owner);
  runner.Advance(1.0f);
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_EQ(probe.completions, 1);
}

TEST(TweenLifetimeTest, KillFromInsideItsOwnSetterOrCompletion) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with completion" : "without completion");
    TweenRunner runner;
    Probe probe;
    TweenHandle tween = probe.Start(runner, 1.0f).SetLoops(3);
    probe.duringSet = [&] { tween.Kill(complete); };
    runner.Advance(2.5f);  // would cross two loop ends
    // The first call comes at the end of loop one. A completing kill then sets the end value once
    // more, and the kill nested in that second call must do nothing, or the two would recurse.
    EXPECT_EQ(probe.calls, complete ? 2 : 1);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(probe.completions, complete ? 1 : 0);
    EXPECT_FALSE(tween.IsActive());

    Probe ending;
    TweenHandle endingHandle = ending.Start(runner, 0.5f);
    // This replaces the completion action set by Start, so it has to count for itself.
    endingHandle.OnComplete([&] {
      ++ending.completions;
      EXPECT_FALSE(endingHandle.IsActive()) << "it has ended by the time its completion action runs";
      endingHandle.Kill(complete);
    });
    runner.Advance(1.0f);
    EXPECT_EQ(ending.completions, 1);
  }
}

TEST(TweenLifetimeTest, CallbacksMayKillOthersKillAllAndStartTweens) {
  TweenRunner runner;
  Probe first;
  Probe second;
  Probe third;
  Probe bystander;
  Probe spawned;
  TweenHandle secondHandle;
  // Captures secondHandle by reference, because it is assigned only after this action is set.
  first.Start(runner, 0.5f).OnComplete([&] {
    ++first.completions;
    secondHandle.Kill();
  });
  secondHandle = second.Start(runner, 0.5f);
  third.Start(runner, 1.0f).OnComplete([&] {
    ++third.completions;
    runner.KillAll();
    spawned.Start(runner, 1.0f);  // after the KillAll, so it survives it
  });
  bystander.Start(runner, 2.0f);  // no handle kept, so a sanitizer sees any use after the KillAll freed it

  runner.Advance(0.25f);
  runner.Advance(0.25f);
  EXPECT_FLOAT_EQ(second.value, 0.5f) << "killed before its turn in the advance that would have completed it";
  EXPECT_EQ(second.completions, 0);
  EXPECT_FALSE(secondHandle.IsActive());

  runner.Advance(0.5f);
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(third.completions, 1);
  // Two advances of 0.25 s out of 2 s give 0.25; had it still been run in the third, the value
  // would be 0.5.
  EXPECT_FLOAT_EQ(bystander.value, 0.25f) << "KillAll took effect within the advance";
  // A tween started during an advance gets none of that advance's time and first moves in the next
  // one.
  EXPECT_EQ(spawned.calls, 0);
  EXPECT_EQ(runner.ActiveCount(), 1u);

  runner.Advance(0.5f);
  EXPECT_FLOAT_EQ(spawned.value, 0.5f);
}

TEST(TweenLifetimeTest, ExceptionFromGameCodeIsLoggedAndKillsOnlyItsAnimation) {
  const auto fail = [] { throw std::runtime_error("boom"); };
  struct Case {
    const char* name;
    std::function<TweenHandle(TweenRunner&)> start;
  };
  const Case cases[] = {
      {"setter", [&](TweenRunner& r) { return r.To([&](float) { fail(); }, 0.0f, 1.0f, 1.0f); }},
      {"getter",
       [&](TweenRunner& r) {
         return r.To([&]() -> float { throw 7; }, [](float) {}, 1.0f, 1.0f);  // not even a std::exception
       }},
      {"completion", [&](TweenRunner& r) { return r.To([](float) {}, 0.0f, 1.0f, 0.0f).OnComplete(fail); }},
      {"sequence callback", [&](TweenRunner& r) { return r.CreateSequence().AppendCallback(fail); }},
      {"setter of a sequence's tween",
       [&](TweenRunner& r) {
         // The interval puts the throw at 0.1 s, well inside the first advance. The returned
         // handle is the sequence's, so a failing step must end the whole sequence.
         return r.CreateSequence().AppendInterval(0.1f).Append(r.To([&](float) { fail(); }, 0.0f, 1.0f, 1.0f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenRunner runner;
    Probe before;
    Probe after;
    // One healthy tween is started on each side of the failing one, to show that the advance
    // carries on past the exception.
    before.Start(runner, 1.0f);
    TweenHandle throwing = c.start(runner);
    after.Start(runner, 1.0f);

    LogCapture log;
    runner.Advance(0.5f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    // A match at position 0 means the text begins with the prefix.
    EXPECT_EQ(log.lines()[0].text.rfind("tween: ", 0), 0u);
    EXPECT_FALSE(throwing.IsActive());

    runner.Advance(0.5f);
    EXPECT_EQ(before.completions, 1);
    EXPECT_EQ(after.completions, 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST(TweenLifetimeTest, ExceptionFromACompletingKillIsContainedToo) {
  TweenRunner runner;
  // A completing kill runs this action in the caller, outside any advance, so the exception has to
  // be caught on that path as well.
  TweenHandle tween = runner.To([](float) {}, 0.0f, 1.0f, 1.0f).OnComplete([] { throw std::runtime_error("x"); });
  LogCapture log;
  EXPECT_NO_THROW(tween.Kill(true));
  EXPECT_EQ(log.CountContaining("tween: "), 1);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine
