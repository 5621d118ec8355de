/*
 * Runs a particle system inside a small seeded World, one fixed frame at a time, and checks how
 * many particles exist, where they are and when the system counts as stopped. Each test sets the
 * system's fields before its first frame, since emission begins there, and then reads the state
 * back after a chosen number of frames. At 60 frames a second, frame counts translate directly
 * into seconds of cycle and lifetime. Stops are observed through a component placed on the same
 * object as the system.
 */
#include <gtest/gtest.h>

#include "engine/particles/particles.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kReferenceFrame;

// Must sit on the object that holds the ParticleSystem, because the callback looks the system up
// there and dereferences the result unchecked.
class StopCounter : public Component {
 public:
  void OnParticleSystemStopped() override {
    ++stops;
    particlesAtStop = object().GetComponent<ParticleSystem>()->particleCount();
  }
  int stops = 0;
  // No real count is -1, so a stop that never came can be told from one with no particles left.
  int particlesAtStop = -1;
};

void Frames(World& world, int count) {
  for (int i = 0; i < count; ++i) world.Frame(kFrame);
}

// A one-shot effect as the course elements spawn them: a burst of 12 at the start, no rate, particles living
// 0.5 .. 1 s.
ParticleSystem& AddBurst(SceneObject& object) {
  // Callers may still change the returned system, for example its stopAction, until the first
  // frame runs.
  auto& system = object.AddComponent<ParticleSystem>();
  system.looping = false;
  system.duration = 0.5f;
  system.rateOverTime = 0.0f;
  system.bursts = {{0.0f, 12}};
  system.startLifetime = {0.5f, 1.0f};
  return system;
}

// With destroyed set, the test returns before comparing stops, as the counter is gone along with
// its object.
struct StopCase {
  const char* name;
  ParticleStopAction action;
  int stops;
  bool destroyed;
};

class ParticleStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ParticleStop, OneShotStopsOnceWhenItsLastParticleDies) {
  World world(7);
  SceneObject& object = world.CreateObject("effect");
  auto& counter = object.AddComponent<StopCounter>();
  ParticleSystem& system = AddBurst(object);
  system.stopAction = GetParam().action;
  // Tells whether the object still exists. The plain references dangle once the Destroy action has
  // run, so this is checked before any of them is used again.
  const Ref<SceneObject> alive(object);

  Frames(world, 1);
  EXPECT_EQ(system.particleCount(), 12);
  Frames(world, 29);  // past the 0.5 s cycle: no longer emitting, particles still out
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying());
  EXPECT_GT(system.particleCount(), 0);
  EXPECT_EQ(counter.stops, 0);

  // 90 frames in all, 1.5 s, well past the longest lifetime of 1 s.
  Frames(world, 60);  // every lifetime is over by 1 s
  EXPECT_EQ(static_cast<bool>(alive), !GetParam().destroyed);
  if (GetParam().destroyed) return;
  EXPECT_TRUE(system.isStopped());
  EXPECT_EQ(counter.stops, GetParam().stops);
  if (GetParam().stops) {
    EXPECT_EQ(counter.particlesAtStop, 0);
  }
  // A stopped system stays stopped: another second must not report it again.
  Frames(world, 60);
  EXPECT_EQ(counter.stops, GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStop,
                         ::testing::Values(StopCase{"Callback", ParticleStopAction::Callback, 1, false},
                                           StopCase{"Destroy", ParticleStopAction::Destroy, 0, true},
                                           StopCase{"None", ParticleStopAction::None, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ParticleSystem, LoopingRunsUntilStopThenLivesOut) {
  World world(7);
  SceneObject& object = world.CreateObject("fire");
  auto& counter = object.AddComponent<StopCounter>();
  auto& system = object.AddComponent<ParticleSystem>();
  system.duration = 1.0f;
  system.startLifetime = {0.5f, 0.5f};
  system.stopAction = ParticleStopAction::Callback;

  Frames(world, 600);  // ten cycles
  EXPECT_TRUE(system.isEmitting());
  EXPECT_GT(system.particleCount(), 0);
  EXPECT_EQ(counter.stops, 0);

  // Stopping ends births only. After 21 frames (0.35 s) the youngest particles still have some of
  // their 0.5 s left; after 41 frames (0.68 s) none do, and the callback comes once.
  system.Stop();
  Frames(world, 1);
  const int left = system.particleCount();
  Frames(world, 20);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_LT(system.particleCount(), left);  // none born since
  Frames(world, 20);
  EXPECT_TRUE(system.isStopped());
  EXPECT_EQ(counter.stops, 1);
}

TEST(ParticleSystem, StopThenPlayRestartsWithoutStopping) {
  // Effects are spawned, stopped and played again at once; that must not count as a stop.
  World world(7);
  SceneObject& object = world.CreateObject("effect");
  auto& counter = object.AddComponent<StopCounter>();
  ParticleSystem& system = AddBurst(object);
  system.stopAction = ParticleStopAction::Callback;
  // No frame runs between the two calls, so the system never gets to finish, and the burst at time
  // 0 is still owed in full.
  system.Stop();
  system.Play();
  Frames(world, 1);
  EXPECT_EQ(counter.stops, 0);
  EXPECT_EQ(system.particleCount(), 12);
}

struct EmissionCase {
  const char* name;
  bool looping;
  float rate;
  std::vector<ParticleBurst> bursts;
  int frames;
  int expected;
};

class ParticleEmission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmission, EmitsWhatRateAndBurstsOwe) {
  World world(3);
  auto& system = world.CreateObject("emitter").AddComponent<ParticleSystem>();
  system.duration = 1.0f;
  // Outlives the longest run, 150 frames or 2.5 s, so the particle count equals the number
  // emitted.
  system.startLifetime = {100.0f, 100.0f};
  system.looping = GetParam().looping;
  system.rateOverTime = GetParam().rate;
  system.bursts = GetParam().bursts;
  // Above every other case's expected count, so only MaxParticlesCaps reaches it.
  system.maxParticles = 20;
  Frames(world, GetParam().frames);
  EXPECT_EQ(system.particleCount(), GetParam().expected);
}

// Over 140 frames (2.33 s) the bursts fall at 0, 0.5, 1, 1.5 and 2 s: 3 + 2 + 3 + 2 + 3 = 13. A
// single 1 s cycle at 6.5 per second owes 6.5 particles, and only the 6 whole ones are born.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleEmission,
                         ::testing::Values(
                             // 30 per second at 60 frames a second: one every other frame, none lost to rounding.
                             EmissionCase{"RateCarriesFractions", true, 30.0f, {}, 30, 15},
                             EmissionCase{"BurstsRepeatEveryCycle", true, 0.0f, {{0.0f, 3}, {0.5f, 2}}, 140, 13},
                             EmissionCase{"OneShotBurstsOnce", false, 0.0f, {{0.0f, 3}, {0.5f, 2}}, 150, 5},
                             EmissionCase{"OneShotRateEndsWithTheCycle", false, 6.5f, {}, 150, 6},
                             EmissionCase{"MaxParticlesCaps", true, 0.0f, {{0.0f, 50}}, 1, 20}),
                         [](const auto& info) { return info.param.name; });

// Returns a copy, since the world and its particles end with the function.
std::vector<glm::vec3> PositionsAfterRun(std::uint64_t seed) {
  World world(seed);
  auto& system = world.CreateObject("emitter").AddComponent<ParticleSystem>();
  system.shape = EmitterShape::Sphere;
  system.startSpeed = {1.0f, 4.0f};
  system.gravityModifier = 0.5f;
  Frames(world, 90);
  return system.particles().positions();
}

TEST(ParticleSystem, SameSeedSameParticles) {
  const std::vector<glm::vec3> first = PositionsAfterRun(42);
  // Two empty runs would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, PositionsAfterRun(42));
  // Shows that the seed really reaches the particles.
  EXPECT_NE(first, PositionsAfterRun(43));
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindAndGravityPulls) {
  World world(5);
  SceneObject& object = world.CreateObject("emitter");
  object.transform().SetPosition({10.0f, 0.0f, 0.0f});
  object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
  auto& local = object.AddComponent<ParticleSystem>();
  auto& worldSpace = object.AddComponent<ParticleSystem>();
  // The two systems differ only in simulation space. A box of zero size makes the birth point
  // exact.
  for (ParticleSystem* system : {&local, &worldSpace}) {
    system->shape = EmitterShape::Box;
    system->shapeBoxSize = glm::vec3(0.0f);
    system->rateOverTime = 0.0f;
    system->bursts = {{0.0f, 1}};
    system->startSpeed = {2.0f, 2.0f};
    system->gravityModifier = 1.0f;
  }
  worldSpace.simulationSpace = ParticleSpace::World;
  Frames(world, 1);  // born at the emitter
  EXPECT_EQ(worldSpace.particles().positions()[0], glm::vec3(10.0f, 0.0f, 0.0f));
  EXPECT_NEAR(worldSpace.particles().velocities()[0].x, 2.0f, 1e-5f);  // along the emitter's forward, in world space

  // Moved after birth, which is what separates the two. The world-space particle goes on from x =
  // 10 to 12 and falls from y = 0; the local one is at 2 along the object's forward, so x = 0 + 2
  // and y = 5 - 4.9. The turn is about y alone, so down is the same in both spaces.
  object.transform().SetPosition({0.0f, 5.0f, 0.0f});
  Frames(world, 60);  // one second later
  const glm::vec3 inWorld = worldSpace.particles().positions()[0];
  const glm::vec3 fromLocal = object.transform().TransformPoint(local.particles().positions()[0]);
  EXPECT_NEAR(inWorld.x, 12.0f, 1e-3f);
  EXPECT_NEAR(inWorld.y, -9.81f * 0.5f, 0.1f);  // fallen under gravity, not dragged along
  EXPECT_NEAR(fromLocal.x, 2.0f, 1e-3f);        // carried with the object
  EXPECT_NEAR(fromLocal.y, 5.0f - 9.81f * 0.5f, 0.1f);
}

TEST(ParticleSystem, BadDurationIsReportedOnceAndClamped) {
  World world;
  auto& system = world.CreateObject("sparks").AddComponent<ParticleSystem>();
  system.duration = 0.0f;
  // Set up before the first frame, because the bad duration is reported while frames run, not when
  // it is assigned.
  LogCapture log;
  Frames(world, 3);
  EXPECT_EQ(log.CountContaining("particles: duration 0 s of engine::ParticleSystem on 'sparks'"), 1);
  // The clamped value is written back to the field itself.
  EXPECT_EQ(system.duration, 0.05f);
  EXPECT_TRUE(system.isEmitting());
}

}  // namespace
}  // namespace engine
