// Physics benchmark, two parts (run both, or name one: physics_bench frames | tunnelling).
//
// frames      The cost of a frame (one fixed step, the per-ball components' FixedUpdate and Update) with 500 to
//             3 500 balls falling through the pit and then piled in it, next to a bare Box2D world holding the
//             same bodies with the same settings, run in the same process.
// tunnelling  How often balls fired at 8-10 units/s pass through a moving bar 0.1 thick, for each candidate
//             setting, and what each setting costs with 3 500 balls.
//
// Build Release (-O2) for numbers.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// The steps measured: while the balls fall through the bars, and once they lie piled on the floor.
struct Stretches {
  int fallFrom, fallTo, pileFrom, pileTo;
};
constexpr Stretches kFrames{0, 150, 600, 750};
constexpr Stretches kCandidates{0, 100, 300, 350};  // shorter: some candidates are slow

struct Cost {
  double fallMs = 0.0;  // per frame (one step each)
  double pileMs = 0.0;
  int awakeAtEnd = 0;
};

// Runs `step` up to the end of the pile stretch and times both stretches.
Cost Time(const Stretches& at, const std::function<void()>& step, const std::function<int()>& awake) {
  Cost cost;
  Clock::time_point start;
  for (int i = 0; i < at.pileTo; ++i) {
    if (i == at.fallFrom || i == at.pileFrom) start = Clock::now();
    step();
    if (i + 1 == at.fallTo) cost.fallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (i + 1 == at.pileTo) cost.pileMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  cost.fallMs /= at.fallTo - at.fallFrom;
  cost.pileMs /= at.pileTo - at.pileFrom;
  cost.awakeAtEnd = awake();
  return cost;
}

int AwakeBalls(World& world) {
  int awake = 0;
  for (RigidBody* body : world.FindObjectsOfType<RigidBody>()) awake += body->IsSleeping() ? 0 : 1;
  return awake;
}

Cost EngineCost(const Stretches& at, int balls, const PhysicsSettings& settings,
                const std::function<void(World&)>& extra = {}) {
  World world;
  PhysicsWorld physics(world, settings);
  testing::Build(testing::MakePit(balls), world);
  if (extra) extra(world);
  return Time(at, [&] { world.Frame(testing::kStep); }, [&] { return AwakeBalls(world); });
}

Cost ReferenceCost(int balls, const PhysicsSettings& settings) {
  ReferenceWorld world(settings);
  testing::Build(testing::MakePit(balls), world);
  return Time(kFrames, [&] { world.Step(testing::kStep); }, [&] { return world.awakeCount(); });
}

void Frames() {
  std::printf("Frame cost, ms per frame of one 0.02 s step; balls r = 0.05 in the pit (steps %d-%d: falling, %d-%d: "
              "piled)\n", kFrames.fallFrom, kFrames.fallTo, kFrames.pileFrom, kFrames.pileTo);
  std::printf("%6s | %9s %9s %6s | %9s %9s %6s | %12s | %7s %7s\n", "balls", "engine", "Box2D", "ratio", "engine",
              "Box2D", "ratio", "awake at end", "growth", "");
  std::printf("%6s | %27s | %27s | %12s | %7s %7s\n", "", "falling", "piled", "engine/Box2D", "fall", "pile");
  const PhysicsSettings settings;
  Cost previousEngine;
  int previousBalls = 0;
  for (int balls : {500, 1000, 2000, 3500}) {
    const Cost engine = EngineCost(kFrames, balls, settings);
    const Cost bare = ReferenceCost(balls, settings);
    std::string growth = "";
    char fall[16] = "", pile[16] = "";
    if (previousBalls > 0) {
      // The exponent k in cost ~ balls^k between this row and the one above.
      const double span = std::log(static_cast<double>(balls) / previousBalls);
      std::snprintf(fall, sizeof fall, "%.2f", std::log(engine.fallMs / previousEngine.fallMs) / span);
      std::snprintf(pile, sizeof pile, "%.2f", std::log(engine.pileMs / previousEngine.pileMs) / span);
    }
    std::printf("%6d | %9.3f %9.3f %6.3f | %9.3f %9.3f %6.3f | %5d/%-5d | %7s %7s\n", balls, engine.fallMs,
                bare.fallMs, engine.fallMs / bare.fallMs, engine.pileMs, bare.pileMs, engine.pileMs / bare.pileMs,
                engine.awakeAtEnd, bare.awakeAtEnd, fall, pile);
    std::fflush(stdout);
    previousEngine = engine;
    previousBalls = balls;
  }
}

struct Candidate {
  const char* name;
  PhysicsSettings settings;
  bool bulletBalls;
  bool bulletBars;
};

PhysicsSettings Settings(bool continuous, int substeps = 1, int velocityIterations = 8, int positionIterations = 3) {
  PhysicsSettings settings;
  settings.continuous = continuous;
  settings.substeps = substeps;
  settings.velocityIterations = velocityIterations;
  settings.positionIterations = positionIterations;
  return settings;
}

// Two line solids (mass 20, 3 long) dropped into the pit among the balls, so that a bar's bullet flag has work.
void AddLineSolids(World& world, bool bullet) {
  for (float x : {-2.0f, 2.0f}) {
    SceneObject& bar = world.CreateObject("line");
    bar.transform().SetPosition({x, 5.0f, testing::kCourseDepth});
    bar.AddComponent<BoxCollider>().size = {3.0f, 0.1f, 0.1f};
    RigidBody& body = bar.AddComponent<RigidBody>();
    body.mass = 20.0f;
    body.isBullet = bullet;
  }
}

void Tunnelling() {
  const Candidate candidates[] = {
      {"continuous off", Settings(false), false, false},
      {"continuous on (Box2D's default)", Settings(true), false, false},
      {"continuous on, bullet balls", Settings(true), true, false},
      {"continuous on, bullet bars", Settings(true), false, true},
      {"continuous off, 16/6 iterations", Settings(false, 1, 16, 6), false, false},
      {"continuous off, 2 substeps", Settings(false, 2), false, false},
      {"continuous off, 3 substeps", Settings(false, 3), false, false},
      {"continuous off, 4 substeps", Settings(false, 4), false, false},
  };
  const testing::BarMotion motions[] = {testing::BarMotion::KinematicTurning, testing::BarMotion::KinematicSliding,
                                        testing::BarMotion::DynamicTurning, testing::BarMotion::DynamicSliding};
  std::printf("\nTunnelling: balls through a moving bar 0.1 thick at 8-10 units/s (%% of balls fired; 1300 per cell)\n");
  std::printf("%-34s | %9s %9s %9s %9s | %20s\n", "setting", "kin turn", "kin slide", "dyn turn", "dyn slide",
              "3500 balls, ms/frame");
  std::printf("%-34s | %9s %9s %9s %9s | %9s %10s\n", "", "", "", "", "", "falling", "piled");
  std::printf("(bars 2 long: turning at 180 deg/s about their middle, or sliding at 3 units/s towards the balls; "
              "cost in the pit, steps %d-%d and %d-%d, with two 3-long line solids among the balls)\n",
              kCandidates.fallFrom, kCandidates.fallTo, kCandidates.pileFrom, kCandidates.pileTo);
  for (const Candidate& candidate : candidates) {
    std::printf("%-34s |", candidate.name);
    for (testing::BarMotion motion : motions) {
      int fired = 0, passed = 0;
      for (int s = 0; s <= 4; ++s) {
        for (int p = 0; p < 20; ++p) {
          testing::Volley volley;
          volley.settings = candidate.settings;
          volley.motion = motion;
          volley.bulletBalls = candidate.bulletBalls;
          volley.bulletBar = candidate.bulletBars;
          volley.speed = 8.0f + 0.5f * static_cast<float>(s);
          volley.phase = 0.05f * static_cast<float>(p);
          const testing::VolleyOutcome outcome = testing::Fire(volley);
          fired += outcome.fired;
          passed += outcome.passed;
        }
      }
      std::printf(" %8.1f%%", 100.0 * passed / fired);
      std::fflush(stdout);
    }
    const Cost cost = EngineCost(kCandidates, 3500, candidate.settings, [&](World& world) {
      AddLineSolids(world, candidate.bulletBars);
      if (!candidate.bulletBalls) return;
      for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
        ball->object().GetComponent<RigidBody>()->isBullet = true;
    });
    std::printf(" | %9.3f %10.3f\n", cost.fallMs, cost.pileMs);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  if (part.empty() || part == "frames") Frames();
  if (part.empty() || part == "tunnelling") Tunnelling();
  return 0;
}
