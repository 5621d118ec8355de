/*
 * Checks when ScriptedFingers plays its events and which events it accepts. The timing tests play
 * one down through a real World and FingerInput and record the frame in which it is heard. The
 * others work on the script's event list, which is kept in time order and left unchanged by a
 * refused add. The last test adds an event behind the current script time while the world is
 * running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The frames (first = 1) in which `script` plays something, driven by a world running frames of `delta`.
std::vector<long long> PlayingFrames(std::shared_ptr<ScriptedFingers> script, float delta, int frames) {
  // The world is new, so its frame count starts at 1 and script time 0 falls in the first frame.
  World world;
  FingerInput& input = FingerInput::Install(world);
  input.SetSource(script);
  std::vector<long long> playing;
  const FingerSubscription down =
      input.OnFingerDown([&](const Finger&) { playing.push_back(world.time().frameCount); });
  for (int i = 0; i < frames; ++i) world.Frame(delta);
  return playing;
}

// The first frame is at script time 0, so frame n is at (n - 1) * delta. At 60 frames a second,
// 0.5 s falls exactly on frame 31, while 0.501 s has to wait for frame 32 at about 0.517 s.
struct TimingCase {
  const char* name;
  float delta;
  double t;
  long long frame;
};

class ScriptTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ScriptTiming, EventPlaysInTheFirstFrameThatReachesIt) {
  auto script = std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920));
  ASSERT_TRUE(script->AddDown(GetParam().t, 0, {0, 0}));
  // Forty frames go beyond the latest expected one, 32, so an event played twice would show as a
  // second entry.
  EXPECT_EQ(PlayingFrames(script, GetParam().delta, 40), std::vector<long long>{GetParam().frame});
}

// In the rounding case frame 26 must still count as having reached 0.5 s; a strict comparison of
// the summed steps would delay the event to frame 27.
INSTANTIATE_TEST_SUITE_P(Frames, ScriptTiming,
                         ::testing::Values(TimingCase{"ZeroIsTheFirstFrame", 1.0f / 60.0f, 0.0, 1},
                                           TimingCase{"OnAFrameBoundary", 1.0f / 60.0f, 0.5, 31},
                                           TimingCase{"JustAfterABoundary", 1.0f / 60.0f, 0.501, 32},
                                           // 25 float steps of 0.02 add up to a hair under 0.5.
                                           TimingCase{"BoundaryUnderFloatRounding", 0.02f, 0.5, 26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedFingers, KeepsEventsInTimeOrderWithEqualTimesAsAdded) {
  ScriptedFingers script({1080, 1920});
  ASSERT_TRUE(script.AddDown(1.0, 1, {0, 0}));  // another finger's stroke may be added later but play earlier
  ASSERT_TRUE(script.AddDown(0.5, 0, {1, 0}));
  ASSERT_TRUE(script.AddUp(0.5, 0, {2, 0}));
  ASSERT_TRUE(script.AddUp(1.0, 1, {3, 0}));
  std::vector<float> order;
  // The x of each position tells in which order the events were added, so the result shows how the
  // script sorted them.
  for (const auto& entry : script.events()) order.push_back(entry.event.position.x);
  EXPECT_EQ(order, (std::vector<float>{1, 2, 0, 3}));
}

struct RefusedAdd {
  const char* name;
  // Prepares the script that the add is then tried on. Both are plain function pointers, so the
  // lambdas in the table cannot capture anything.
  void (*build)(ScriptedFingers&);
  bool (*add)(ScriptedFingers&);
  const char* logged;
};

class ScriptRefusedAdd : public ::testing::TestWithParam<RefusedAdd> {};

TEST_P(ScriptRefusedAdd, IsLoggedAndLeavesTheScriptAsItWas) {
  ScriptedFingers script({1080, 1920});
  GetParam().build(script);
  const std::size_t before = script.events().size();
  // Starts after the build step, so only messages from the refused add are counted.
  LogCapture log;
  EXPECT_FALSE(GetParam().add(script));
  // The log may be empty when this check fails, so the message looks before taking the first line.
  EXPECT_EQ(log.Count(GetParam().logged), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(script.events().size(), before);
}

// Time order is enforced within one finger only: finger 0 may not go back from 1 s to 0.5 s,
// though another finger's events may be added for an earlier time.
INSTANTIATE_TEST_SUITE_P(
    Adds, ScriptRefusedAdd,
    ::testing::Values(
        RefusedAdd{
            "MoveOfAFingerNotDown", [](ScriptedFingers&) {}, [](ScriptedFingers& s) { return s.AddMove(1.0, 0, {}); },
            "input: cannot add finger 0's move at t = 1: finger 0 is not down; expected a down before this move"},
        RefusedAdd{"DownOfAFingerAlreadyDown", [](ScriptedFingers& s) { (void)s.AddDown(0.5, 2, {}); },
                   [](ScriptedFingers& s) { return s.AddDown(1.0, 2, {}); },
                   "input: cannot add finger 2's down at t = 1: finger 2 is already down (since t = 0.5); "
                   "expected an up before this down"},
        RefusedAdd{"EarlierThanTheFingersLatest", [](ScriptedFingers& s) { (void)s.AddDown(1.0, 0, {}); },
                   [](ScriptedFingers& s) { return s.AddUp(0.5, 0, {}); },
                   "input: cannot add finger 0's up at t = 0.5: expected a time no earlier than finger 0's "
                   "previous event at t = 1"},
        RefusedAdd{"NegativeTime", [](ScriptedFingers&) {}, [](ScriptedFingers& s) { return s.AddDown(-0.1, 0, {}); },
                   "input: cannot add finger 0's down at t = -0.1: expected a time of 0 or more"},
        RefusedAdd{"NegativeFinger", [](ScriptedFingers&) {}, [](ScriptedFingers& s) { return s.AddDown(0, -1, {}); },
                   "input: cannot add finger -1's down at t = 0: expected a finger index of 0 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedFingers, EventAddedForATimeAlreadyPlayedPlaysInTheNextFrame) {
  World world;
  FingerInput& input = FingerInput::Install(world);
  auto script = std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920));
  input.SetSource(script);
  ASSERT_TRUE(script->AddDown(0.0, 1, {0, 0}));
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  // Ten frames of 0.1 s reach only 0.9 s, because the first frame plays time 0.
  EXPECT_NEAR(script->elapsed(), 0.9, 1e-6);
  // Finished means that no events are left to play; finger 1 is still down, as its stroke has no
  // up.
  EXPECT_TRUE(script->finished());

  ASSERT_TRUE(script->AddDown(0.2, 0, {5, 5}));
  EXPECT_FALSE(script->finished());
  world.Frame(0.1f);
  // Finger 1 is still held, and finger 0 joins it although its time, 0.2 s, passed long ago.
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_TRUE(input.fingers()[0].down);
  EXPECT_TRUE(script->finished());
}

}  // namespace
}  // namespace engine
