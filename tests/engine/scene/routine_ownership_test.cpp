/*
 * Starts coroutine routines on components and drives them with hand-stepped frames, checking when
 * they resume and what makes them end early. The fixture starts a routine that counts up after 0.5
 * s of game time; the tests then let it run out, drop it halfway by one of several means, or
 * deactivate its host first. The last tests follow resumption within a single frame and a routine
 * that drops itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kReferenceFrame;

Routine FireAfter(float seconds, int* fired) {
  co_await WaitForSeconds(seconds);
  ++*fired;
}

Routine Steps(std::vector<std::string>* log) {
  log->push_back("begin");
  co_await WaitForNextFrame{};
  log->push_back("next frame");
  co_await WaitForEndOfFrame{};
  log->push_back("end of frame");
}

class Host : public Component {};

struct Fixture {
  World world;
  SceneObject& object = world.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  int fired = 0;
  // Members initialise in declaration order, which this chain needs: the host comes from the
  // object, the object from the world, and the routine takes the address of a counter already set
  // to zero.
  RoutineHandle handle = host.StartRoutine(FireAfter(0.5f, &fired));

  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame; plain truncation could lose a
    // frame when the float quotient lands just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
  }
};

TEST(RoutineOwnership, FiresOnceAfterItsGameTime) {
  Fixture f;
  f.Run(0.45f);
  EXPECT_EQ(f.fired, 0);
  f.Run(0.1f);
  EXPECT_EQ(f.fired, 1);
  EXPECT_FALSE(f.world.routines().IsRunning(f.handle));
  f.Run(1.0f);
  EXPECT_EQ(f.fired, 1);
}

struct DropCase {
  const char* name;
  void (*drop)(Fixture&);
};

class RoutineDropped : public ::testing::TestWithParam<DropCase> {};

TEST_P(RoutineDropped, NeverRunsAfterwards) {
  Fixture f;
  f.Run(0.2f);
  // At 0.2 s the 0.5 s wait is still pending, and the further second runs well past its due time,
  // so a routine that survived the drop would have counted.
  GetParam().drop(f);
  f.Run(1.0f);
  EXPECT_EQ(f.fired, 0);
  EXPECT_EQ(f.world.routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineDropped,
    ::testing::Values(DropCase{"HostDestroyed", [](Fixture& f) { f.world.Destroy(f.host); }},
                      DropCase{"ObjectDestroyedImmediately", [](Fixture& f) { f.world.DestroyImmediate(f.object); }},
                      DropCase{"ObjectDeactivated", [](Fixture& f) { f.object.SetActive(false); }},
                      DropCase{"ParentDeactivated",
                               [](Fixture& f) {
                                 // After the reparenting nothing is called on the object itself,
                                 // so the deactivation has to reach its routine through the
                                 // parent.
                                 SceneObject& parent = f.world.CreateObject("parent");
                                 f.object.SetParent(&parent);
                                 parent.SetActive(false);
                               }},
                      DropCase{"StoppedByHandle", [](Fixture& f) { f.host.StopRoutine(f.handle); }},
                      DropCase{"AllStopped", [](Fixture& f) { f.host.StopAllRoutines(); }}),
    [](const auto& info) { return info.param.name; });

TEST(RoutineOwnership, ReactivationDoesNotRevive) {
  Fixture f;
  f.object.SetActive(false);
  f.object.SetActive(true);
  f.Run(1.0f);
  EXPECT_EQ(f.fired, 0);
}

TEST(RoutineOwnership, InactiveHostStartsNothing) {
  Fixture f;
  f.object.SetActive(false);
  int fired = 0;
  EXPECT_FALSE(f.host.StartRoutine(FireAfter(0.0f, &fired)));
}

TEST(Routines, WaitsForNextFrameAndEndOfFrame) {
  World world;
  Host& host = world.CreateObject("host").AddComponent<Host>();
  std::vector<std::string> log;
  host.StartRoutine(Steps(&log));
  // StartRoutine runs the body up to its first co_await before it returns, so "begin" is there
  // without a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "next frame", "end of frame"}));
}

class Stopper : public Component {
 public:
  Routine StopSelf() {
    co_await WaitForNextFrame{};
    object().SetActive(false);  // drops this very routine while it runs
    // The write goes through the coroutine's own frame, so that frame has to stay alive after the
    // drop until the body suspends again.
    reachedAfterDrop = true;
    co_await WaitForNextFrame{};
    resumedAgain = true;
  }
  bool reachedAfterDrop = false;
  bool resumedAgain = false;
};

TEST(Routines, RoutineMayDropItselfWhileRunning) {
  World world;
  Stopper& stopper = world.CreateObject("s").AddComponent<Stopper>();
  stopper.StartRoutine(stopper.StopSelf());
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_TRUE(stopper.reachedAfterDrop);
  EXPECT_FALSE(stopper.resumedAgain);
  EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
