/*
 * Runs tweens and sequences on a runner advanced by hand, and checks both the values their setters
 * receive and the order in which completions and callbacks fire. Most tests lay out steps on a
 * timeline, advance by chosen amounts and compare the shared event list with that timeline. They
 * cover placement, overshoot, nesting, delays and loops, then killing with and without completion,
 * and finally calls a sequence must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// Records completions and callbacks by name, and the latest value of each tween (NaN until its setter runs).
class SequenceTest : public testing::Test {
 protected:
  std::function<void()> Note(std::string name) {
    // The name is captured by value because the returned function runs long after this call has
    // ended.
    return [this, name] { events.push_back(name); };
  }

  // A linear 0 -> 1 tween that reports its value into values[slot] and its completion as `name`.
  TweenHandle Tween(int slot, float duration, const std::string& name) {
    return runner.To([this, slot](float v) { values[slot] = v; }, 0.0f, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnComplete(Note(name));
  }

  TweenRunner runner;
  std::vector<std::string> events;
  float values[4] = {NAN, NAN, NAN, NAN};
};

TEST_F(SequenceTest, StepsFollowTheTimelineFrameByFrame) {
  Sequence sequence = runner.CreateSequence();
  // The timeline: a runs from 0 to 0.5, the interval lasts until 0.75, the callback fires there, b
  // runs from 0.75 to 1.25, and c, joined to b, runs from 0.75 to 1.0. Five frames of 0.25 s cover
  // it exactly.
  sequence.Append(Tween(0, 0.5f, "a"))
      .AppendInterval(0.25f)
      .AppendCallback(Note("callback"))
      .Append(Tween(1, 0.5f, "b"))
      .Join(Tween(2, 0.25f, "c"));
  sequence.OnComplete(Note("sequence"));
  EXPECT_EQ(runner.ActiveCount(), 1u) << "its tweens belong to the sequence";

  struct Frame {
    float a, b, c;
    std::vector<std::string> events;
  };
  // Each row is the state after one more frame, and its event list is cumulative.
  const Frame frames[] = {
      {0.5f, NAN, NAN, {}},
      {1.0f, NAN, NAN, {"a"}},
      {1.0f, 0.0f, 0.0f, {"a", "callback"}},  // b and c start at 0.75, when the callback runs
      {1.0f, 0.5f, 1.0f, {"a", "callback", "c"}},
      {1.0f, 1.0f, 1.0f, {"a", "callback", "c", "b", "sequence"}},
  };
  for (const Frame& frame : frames) {
    runner.Advance(0.25f);
    SCOPED_TRACE(testing::Message() << "after " << (&frame - frames + 1) << " frames");
    const float expected[] = {frame.a, frame.b, frame.c};
    for (int slot = 0; slot < 3; ++slot) {
      // NaN is unequal even to itself, so slots that have not started need their own check instead
      // of a comparison.
      if (std::isnan(expected[slot])) {
        EXPECT_TRUE(std::isnan(values[slot])) << "tween " << slot << " moved before its slot";
      } else {
        EXPECT_FLOAT_EQ(values[slot], expected[slot]) << "tween " << slot;
      }
    }
    EXPECT_EQ(events, frame.events);
  }
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, OvershootCarriesIntoTheNextStep) {
  runner.CreateSequence().Append(Tween(0, 0.5f, "a")).Append(Tween(1, 0.5f, "b"));
  // The first 0.5 s finishes a, and the 0.25 s left over is half of b.
  runner.Advance(0.75f);
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_FLOAT_EQ(values[1], 0.5f);
}

TEST_F(SequenceTest, OneLargeAdvanceRunsEveryEventInTimelineOrder) {
  Sequence inner = runner.CreateSequence();
  inner.AppendCallback(Note("inner start")).Append(Tween(1, 0.5f, "b")).AppendCallback(Note("inner end"));
  inner.OnComplete(Note("inner"));
  Sequence outer = runner.CreateSequence();
  // On the outer timeline a ends at 0.5, where the inner sequence begins; "long" runs from 0 to
  // 0.75 and so ends between the inner start and the end of b at 1.0. One advance past everything
  // must still fire the events by their times, not step by step in the order they were added.
  outer.Append(Tween(0, 0.5f, "a")).Append(inner).Insert(0.0f, Tween(2, 0.75f, "long"));
  outer.OnComplete(Note("outer"));

  runner.Advance(10.0f);
  const std::vector<std::string> expected = {"a", "inner start", "long", "b", "inner end", "inner", "outer"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_EQ(values[2], 1.0f);
}

TEST_F(SequenceTest, EachPlacementStartsItsStepWhereItSays) {
  struct Case {
    const char* name;
    std::function<void(Sequence&, TweenHandle)> place;  // places the marker
    float start;
  };
  // A join shares the start of the step appended last, even when that is an interval or a
  // callback. An append starts at the end of the whole timeline, not of the last append: in the
  // final case the inserted tween runs from 0.25 to 1.25, so the marker starts at 1.25.
  const Case cases[] = {
      {"append", [this](Sequence& s, TweenHandle m) { s.Append(Tween(0, 0.5f, "")).Append(m); }, 0.5f},
      {"join the last append",
       [this](Sequence& s, TweenHandle m) { s.Append(Tween(0, 0.5f, "")).Append(Tween(1, 1.0f, "")).Join(m); }, 0.5f},
      {"join an interval",
       [this](Sequence& s, TweenHandle m) { s.Append(Tween(0, 0.5f, "")).AppendInterval(0.25f).Join(m); }, 0.5f},
      {"join a callback", [](Sequence& s, TweenHandle m) { s.AppendInterval(0.75f).AppendCallback([] {}).Join(m); },
       0.75f},
      {"insert", [this](Sequence& s, TweenHandle m) { s.Append(Tween(0, 1.0f, "")).Insert(0.25f, m); }, 0.25f},
      {"append after a later insert",
       [this](Sequence& s, TweenHandle m) { s.Append(Tween(0, 0.5f, "")).Insert(0.25f, Tween(1, 1.0f, "")).Append(m); },
       1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float marker = NAN;
    Sequence sequence = runner.CreateSequence();
    c.place(sequence, runner.To([&](float v) { marker = v; }, 0.0f, 1.0f, 10.0f).SetEase(Ease::Linear));
    runner.Advance(3.0f);
    // The marker is a linear 10 s tween, still running at 3 s, so its value is (3 - start) / 10.
    // Solved for the start, a value of 0.25 means it began at 0.5 s.
    EXPECT_NEAR(3.0f - 10.0f * marker, c.start, 1e-4f);
  }
}

TEST_F(SequenceTest, DelayAndLoopsOfAStepCountTowardsItsSlot) {
  runner.CreateSequence().Append(Tween(0, 0.5f, "a").SetDelay(0.25f).SetLoops(2)).Append(Tween(1, 1.0f, "b"));
  runner.Advance(0.5f);
  // The first 0.25 s went to the delay, so a is halfway through its first loop.
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  runner.Advance(0.7f);
  EXPECT_TRUE(std::isnan(values[1])) << "b starts after a's delay and both of a's loops (1.25 s)";
  // The total is now 1.5 s, which is 0.25 s into b.
  runner.Advance(0.3f);
  EXPECT_FLOAT_EQ(values[1], 0.25f);
  // The completion of a is reported once, after its last loop, not once per loop.
  EXPECT_EQ(events, std::vector<std::string>{"a"});
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsStepsEachLoop) {
  float x = 0.0f;
  int callbacks = 0;
  Sequence endless = runner.CreateSequence();
  endless.Append(Tween(0, 0.5f, "a")).AppendCallback([&] { ++callbacks; });
  endless.SetLoops(-1);
  Sequence twice = runner.CreateSequence();
  // This form reads its start value through a getter. By the second loop x is already 10, so
  // reading it again there would leave nothing to animate.
  twice.Append(runner.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f).SetEase(Ease::Linear));
  twice.SetLoops(2).OnComplete(Note("twice"));

  runner.Advance(0.75f);
  EXPECT_FLOAT_EQ(x, 5.0f) << "the second loop starts again from the value read at the very start";
  runner.Advance(0.5f);
  // The total is 1.25 s: the endless sequence passed its 0.5 s loop end twice and is halfway
  // through a in the third loop, while the other finished its two loops at 1.0 s.
  EXPECT_EQ(callbacks, 2);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_EQ(x, 10.0f);
  // A step completes anew in each loop of its sequence, hence two entries for a, whereas the
  // sequence itself reports once, after its final loop.
  EXPECT_EQ(events, (std::vector<std::string>{"a", "a", "twice"}));
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(SequenceTest, KillWithCompletionPlaysOutTheRestOfTheCurrentLoop) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    float delay;
    int loops;
    float advanced;
    Names beforeKill;
    Names fromKill;
  };
  const Names everything = {"a", "callback", "b", "sequence"};
  // One loop lasts 1 s: a, the callback at 0.5, then b. The endless case is killed 0.25 s into its
  // second loop, so that loop plays out in full and the sequence completes for the first time.
  // With three loops set, the two not yet begun are skipped, so each name still appears once.
  const Case cases[] = {
      {"during the delay", 1.0f, 1, 0.5f, {}, everything},
      {"in the first step", 0.0f, 1, 0.25f, {}, everything},
      {"in the last step", 0.0f, 1, 0.75f, {"a", "callback"}, {"b", "sequence"}},
      {"endless, in its second loop", 0.0f, -1, 1.25f, {"a", "callback", "b"}, everything},
      {"with loops still to come", 0.0f, 3, 0.25f, {}, everything},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The event list and values belong to the fixture and would otherwise carry over from the case
    // before.
    events.clear();
    for (float& value : values) value = NAN;
    Sequence sequence = runner.CreateSequence();
    TweenHandle a = Tween(0, 0.5f, "a");
    TweenHandle b = Tween(1, 0.5f, "b");
    sequence.Append(a).AppendCallback(Note("callback")).Append(b);
    sequence.SetDelay(c.delay).SetLoops(c.loops).OnComplete(Note("sequence"));
    runner.Advance(c.advanced);
    EXPECT_EQ(events, c.beforeKill);

    // Emptied so that what follows holds just the events fired by the kill, which must all have
    // happened by the time Kill returns.
    events.clear();
    sequence.Kill(true);
    EXPECT_EQ(events, c.fromKill);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    runner.Advance(5.0f);
    EXPECT_EQ(events, c.fromKill) << "nothing runs after the kill";
  }
}

TEST_F(SequenceTest, KillWithCompletionFromInsideItsOwnCallback) {
  Sequence sequence = runner.CreateSequence();
  sequence.Append(Tween(0, 0.5f, "a"))
      .AppendCallback([&] {
        events.push_back("killing");
        sequence.Kill(true);
      })
      .Append(Tween(1, 0.5f, "b"))
      .AppendCallback(Note("last"));
  sequence.OnComplete(Note("sequence"));
  runner.Advance(0.75f);
  // The callback has to count as already played when it kills its own sequence; otherwise playing
  // out the rest would enter it again and "killing" would appear twice.
  EXPECT_EQ(events, (std::vector<std::string>{"a", "killing", "b", "last", "sequence"}));
  EXPECT_EQ(values[1], 1.0f);
  runner.Advance(1.0f);
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(SequenceTest, KillWithoutCompletionStopsEveryStep) {
  Sequence sequence = runner.CreateSequence();
  TweenHandle a = Tween(0, 1.0f, "a");
  // The callback sits at 1.0 and b is joined to it, so the kill at 0.5 comes before both. The
  // values then show a frozen halfway and b never touched.
  sequence.Append(a).AppendCallback(Note("callback")).Join(Tween(1, 1.0f, "b"));
  sequence.OnComplete(Note("sequence"));
  runner.Advance(0.5f);
  EXPECT_TRUE(a.IsActive());

  sequence.Kill();
  EXPECT_FALSE(a.IsActive());
  runner.Advance(5.0f);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_TRUE(std::isnan(values[1]));
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillingOneStepEndsItForGoodAndLeavesTheRest) {
  Sequence sequence = runner.CreateSequence();
  TweenHandle a = Tween(0, 0.5f, "a");
  TweenHandle b = Tween(1, 0.5f, "b");
  sequence.Append(a).Append(b).SetLoops(-1);
  runner.Advance(0.25f);
  // Killing with completion sets the end value and reports at once, even though b's slot from 0.5
  // to 1.0 has not begun.
  b.Kill(true);  // before the sequence reached it
  EXPECT_EQ(values[1], 1.0f);
  runner.Advance(0.5f);
  // The sequence is at 0.75, so a has already reported its end in this loop. The kill must not
  // report it again, yet must keep it out of later loops.
  a.Kill(true);  // already played to its end in this loop
  EXPECT_EQ(events, (std::vector<std::string>{"b", "a"}));

  // Back to NaN, so that a single later setter call would show.
  values[0] = values[1] = NAN;
  runner.Advance(2.0f);
  EXPECT_TRUE(std::isnan(values[0])) << "a came back in a later loop";
  EXPECT_TRUE(std::isnan(values[1])) << "b came back";
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefusedWithAnErrorAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(TweenRunner&, Sequence&)> misuse;
  };
  const Case cases[] = {
      {"placing an empty handle", [](TweenRunner&, Sequence& s) { s.Append(TweenHandle()); }},
      {"placing a killed tween",
       [](TweenRunner& r, Sequence& s) {
         TweenHandle t = r.To([](float) {}, 0.0f, 1.0f, 1.0f);
         t.Kill();
         s.Append(t);
       }},
      {"placing an endless tween",
       [](TweenRunner& r, Sequence& s) { s.Append(r.To([](float) {}, 0.0f, 1.0f, 1.0f).SetLoops(-1)); }},
      {"placing a started tween",
       [](TweenRunner& r, Sequence& s) {
         TweenHandle t = r.To([](float) {}, 0.0f, 1.0f, 1.0f);
         // An advance of zero starts the tween without moving time, which is enough to make it
         // unplaceable.
         r.Advance(0.0f);
         s.Join(t);
       }},
      {"placing a tween of another sequence",
       [](TweenRunner& r, Sequence& s) {
         TweenHandle t = r.To([](float) {}, 0.0f, 1.0f, 1.0f);
         r.CreateSequence().Append(t);
         s.Append(t);
       }},
      {"placing the sequence in itself", [](TweenRunner&, Sequence& s) { s.Append(s); }},
      {"adding a step once started",
       [](TweenRunner& r, Sequence& s) {
         // Starts the sequence at time 0, so the full 0.5 s is still ahead for the check at the
         // end of the loop.
         r.Advance(0.0f);
         s.AppendInterval(1.0f);
       }},
      {"easing a sequence", [](TweenRunner&, Sequence& s) { s.SetEase(Ease::OutBack); }},
      {"yoyo loops on a sequence", [](TweenRunner&, Sequence& s) { s.SetLoops(1, LoopType::Yoyo); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A runner per case, since some misuses advance it or leave tweens behind.
    TweenRunner caseRunner;
    int completions = 0;
    Sequence sequence = caseRunner.CreateSequence();
    sequence.Append(caseRunner.To([](float) {}, 0.0f, 1.0f, 0.5f)).OnComplete([&] { ++completions; });
    {
      // Captures in its own scope, so that the misuse alone accounts for the one expected line.
      LogCapture log;
      c.misuse(caseRunner, sequence);
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.CountContaining("tween: "), 1);
    }
    caseRunner.Advance(0.5f);
    // The steps refused above last 1 s, so one wrongly accepted would push the completion past 0.5
    // s.
    EXPECT_EQ(completions, 1) << "the sequence kept its 0.5 s timeline";
  }
}

}  // namespace
}  // namespace engine
