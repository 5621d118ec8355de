// Physics benchmark, three parts (run all, or name one: physics_bench frames | rest | tunnelling).
//
// frames      The cost of a frame (one fixed step, the per-ball components' FixedUpdate and Update) with 500 to
//             3 500 balls falling through the pit and then piled in it, next to a bare Box2D world holding the
//             same bodies with the same settings, run in the same process.
// rest        How long after the last ball lands a pile of 500 to 3 500 balls takes to come to rest (every ball
//             asleep), with the engine's rest rule and with Box2D's own sleep alone. Counts steps, not time.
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

#include "bench/physics/reference_world.h"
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
constexpr double kNoBudget = 1e9;
constexpr double kCandidateBudget = 90.0;  // seconds
constexpr int kRuns = 3;

struct Cost {
  double fallMs = 0.0;  // per frame (one step each)
  double pileMs = 0.0;
  double fallBox2DMs = 0.0;  // of which Box2D's own steps, by its profile
  double pileBox2DMs = 0.0;
  // The run went over its time budget: the stretch it stopped in is a lower bound, the pile may not be reached.
  bool fallCut = false;
  bool pileCut = false;
  bool pileReached = false;
  int awakeAtEnd = 0;
  std::vector<glm::vec2> ballsAtEnd;
};

// Runs `step` up to the end of the pile stretch and times both stretches; `box2d` tells what Box2D's profile
// says the last step took. A run longer than `budget` seconds stops early; what it measured so far is kept as a
// lower bound.
struct Run {
  std::function<void()> step;
  std::function<float()> box2d;
  std::function<int()> awake;
  std::function<std::vector<glm::vec2>()> balls;
};

Cost Time(const Stretches& at, double budget, const Run& run) {
  Cost cost;
  const Clock::time_point begin = Clock::now();
  Clock::time_point start;
  int measured = 0;
  double box2d = 0.0;
  double* stretch = nullptr;
  double* stretchBox2D = nullptr;
  for (int i = 0; i < at.pileTo; ++i) {
    if (i == at.fallFrom || i == at.pileFrom) {
      start = Clock::now();
      measured = 0;
      box2d = 0.0;
      stretch = i == at.fallFrom ? &cost.fallMs : &cost.pileMs;
      stretchBox2D = i == at.fallFrom ? &cost.fallBox2DMs : &cost.pileBox2DMs;
    }
    if (i == at.fallTo) stretch = stretchBox2D = nullptr;
    run.step();
    const Clock::time_point now = Clock::now();
    if (stretch) {
      ++measured;
      box2d += run.box2d();
      *stretch = std::chrono::duration<double, std::milli>(now - start).count() / measured;
      *stretchBox2D = box2d / measured;
    }
    cost.pileReached = cost.pileReached || i == at.pileFrom;
    if (std::chrono::duration<double>(now - begin).count() > budget) {
      cost.fallCut = stretch == &cost.fallMs;
      cost.pileCut = stretch == &cost.pileMs;
      break;
    }
  }
  cost.awakeAtEnd = run.awake();
  cost.ballsAtEnd = run.balls();
  return cost;
}

// The quicker of two runs of the same simulation, stretch by stretch: what is left of the machine's noise.
Cost Quicker(const Cost& a, const Cost& b) {
  Cost quicker = a;
  if (b.fallMs < a.fallMs) {
    quicker.fallMs = b.fallMs;
    quicker.fallBox2DMs = b.fallBox2DMs;
  }
  if (b.pileMs < a.pileMs) {
    quicker.pileMs = b.pileMs;
    quicker.pileBox2DMs = b.pileBox2DMs;
  }
  return quicker;
}

int AwakeBalls(World& world) {
  int awake = 0;
  for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
    awake += ball->object().GetComponent<RigidBody>()->IsSleeping() ? 0 : 1;
  return awake;
}

std::vector<glm::vec2> BallPositions(World& world) {
  std::vector<glm::vec2> positions;
  for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
    positions.emplace_back(ball->transform().position());
  return positions;
}

Cost EngineCost(const Stretches& at, double budget, int balls, const PhysicsSettings& settings,
                const std::function<void(World&)>& extra = {}) {
  World world;
  PhysicsWorld physics(world, settings);
  testing::Build(testing::MakePit(balls), world);
  if (extra) extra(world);
  return Time(at, budget,
              {[&] { world.Frame(testing::kStep); }, [&] { return physics.box2dMilliseconds(); },
               [&] { return AwakeBalls(world); }, [&] { return BallPositions(world); }});
}

// The same pit in a bare Box2D world.
void Build(const testing::Pit& pit, bench::ReferenceWorld& world) {
  for (const testing::PitBox& box : pit.boxes)
    world.AddStaticBox(box.center, {box.size, testing::kBoxDepth}, box.degrees);
  for (const glm::vec2& at : pit.balls) world.AddBall(at, testing::kBallRadius, 1.0f);
}

Cost ReferenceCost(int balls, const PhysicsSettings& settings) {
  bench::ReferenceWorld world(settings);
  Build(testing::MakePit(balls), world);
  return Time(kFrames, kNoBudget,
              {[&] { world.Step(testing::kStep); }, [&] { return world.box2dMilliseconds(); },
               [&] { return world.awakeCount(); }, [&] { return world.ballPositions(); }});
}

void PrintStretch(const char* name, int balls, double engineMs, double engineBox2DMs, double bareMs,
                  double previousEngineMs, int previousBalls) {
  char growth[16] = "";
  if (previousBalls > 0) {
    // The exponent k in cost ~ balls^k between this row and the one above.
    std::snprintf(growth, sizeof growth, "%.2f",
                  std::log(engineMs / previousEngineMs) / std::log(static_cast<double>(balls) / previousBalls));
  }
  std::printf("%-8s %6d | %8.3f %8.3f %8.3f | %6.3f %6.3f | %7.2f | %6s\n", name, balls, engineMs, engineBox2DMs,
              bareMs, engineMs / bareMs, engineMs / engineBox2DMs, 1000.0 * (engineMs - engineBox2DMs) / balls, growth);
}

void Frames() {
  std::printf(
      "Frame cost, ms per frame of one 0.02 s step, balls r = 0.05 in the pit (steps %d-%d: falling, %d-%d: "
      "piled);\nthe quicker of %d alternating runs each; 'its Box2D': Box2D's own profile of the engine's "
      "steps\n",
      kFrames.fallFrom, kFrames.fallTo, kFrames.pileFrom, kFrames.pileTo, kRuns);
  std::printf("%-8s %6s | %8s %8s %8s | %6s %6s | %7s | %6s\n", "", "balls", "engine", "its", "bare", "engine/",
              "engine/", "engine", "growth");
  std::printf("%-8s %6s | %8s %8s %8s | %6s %6s | %7s | %6s\n", "", "", "", "Box2D", "Box2D", "bare", "its", "us/ball",
              "");
  const PhysicsSettings settings;
  std::vector<std::pair<int, std::pair<Cost, Cost>>> rows;
  for (int balls : {500, 1000, 2000, 3500}) {
    // Alternating runs, so that both sides meet the same state of the machine.
    Cost engine = EngineCost(kFrames, kNoBudget, balls, settings);
    Cost bare = ReferenceCost(balls, settings);
    for (int run = 1; run < kRuns; ++run) {
      engine = Quicker(engine, EngineCost(kFrames, kNoBudget, balls, settings));
      bare = Quicker(bare, ReferenceCost(balls, settings));
    }
    rows.push_back({balls, {engine, bare}});
  }
  for (int stretch = 0; stretch < 2; ++stretch) {
    const char* name = stretch == 0 ? "falling" : "piled";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& [balls, costs] = rows[i];
      const Cost& engine = costs.first;
      const Cost& bare = costs.second;
      const Cost* previous = i > 0 ? &rows[i - 1].second.first : nullptr;
      if (stretch == 0) {
        PrintStretch(name, balls, engine.fallMs, engine.fallBox2DMs, bare.fallMs, previous ? previous->fallMs : 0.0,
                     previous ? rows[i - 1].first : 0);
      } else {
        PrintStretch(name, balls, engine.pileMs, engine.pileBox2DMs, bare.pileMs, previous ? previous->pileMs : 0.0,
                     previous ? rows[i - 1].first : 0);
      }
    }
  }
  std::printf(
      "awake at the end (engine / bare) and whether both ran the very same simulation (every ball where its "
      "twin is, to the bit):\n");
  for (const auto& [balls, costs] : rows) {
    std::printf("  %5d balls: %5d / %-5d %s\n", balls, costs.first.awakeAtEnd, costs.second.awakeAtEnd,
                costs.first.ballsAtEnd == costs.second.ballsAtEnd ? "same" : "DIFFERENT");
  }
  std::fflush(stdout);
}

// Steps until the pit's pile rests, counted from the last step in which any ball still fell (faster than
// 1 unit/s): what the game's "balls have come to rest" test waits for.
struct Settling {
  int lastFall = -1;  // step
  int rest = -1;      // first step after lastFall with every ball asleep; -1: not within the steps run
  int awakeAtEnd = 0;
  float speedSumAtEnd = 0.0f;
};

Settling Settle(int balls, const PhysicsSettings& settings, int steps) {
  World world;
  PhysicsWorld physics(world, settings);
  testing::Build(testing::MakePit(balls), world);
  std::vector<RigidBody*> bodies;
  for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
    bodies.push_back(ball->object().GetComponent<RigidBody>());
  Settling settling;
  for (int i = 0; i < steps; ++i) {
    world.Frame(testing::kStep);
    int awake = 0;
    float fastest = 0.0f, sum = 0.0f;
    for (RigidBody* body : bodies) {
      const float speed = glm::length(body->velocity());
      fastest = std::max(fastest, speed);
      sum += speed;
      awake += body->IsSleeping() ? 0 : 1;
    }
    if (fastest > 1.0f) {
      settling.lastFall = i;
      settling.rest = -1;
    } else if (awake == 0 && settling.rest < 0) {
      settling.rest = i;
    }
    settling.awakeAtEnd = awake;
    settling.speedSumAtEnd = sum;
  }
  return settling;
}

void Rest(const PhysicsSettings& rule) {
  constexpr int kSteps = 2000;  // 40 s of game time
  std::printf(
      "\nResting: seconds from the last ball falling (> 1 unit/s) to every ball asleep, balls r = 0.05 in "
      "the pit,\n%d steps of 0.02 s; '-': not at rest by then (awake balls and their speed sum at the end)\n",
      kSteps);
  std::printf("rest rule: slower than %.3f units/s and %.1f deg/s for %.2f s\n", rule.restSpeed, rule.restAngularSpeed,
              rule.restTime);
  std::printf("%6s | %28s | %28s\n", "balls", "engine's rest rule", "Box2D's own sleep alone");
  PhysicsSettings box2dOnly;
  box2dOnly.restTime = 0.0f;
  auto cell = [](const Settling& s) {
    char text[64];
    if (s.rest >= 0) {
      std::snprintf(text, sizeof text, "%.2f s (fall ends %.1f s)", (s.rest - s.lastFall) * testing::kStep,
                    (s.lastFall + 1) * testing::kStep);
    } else {
      std::snprintf(text, sizeof text, "- (%d awake, sum %.3f)", s.awakeAtEnd, s.speedSumAtEnd);
    }
    return std::string(text);
  };
  for (int balls : {500, 1000, 2000, 3500}) {
    std::printf("%6d | %28s |", balls, cell(Settle(balls, rule, kSteps)).c_str());
    std::fflush(stdout);
    std::printf(" %28s\n", cell(Settle(balls, box2dOnly, kSteps)).c_str());
    std::fflush(stdout);
  }
}

struct Candidate {
  const char* name;
  PhysicsSettings settings;
  bool bulletBalls;
  bool bulletBars;
};

// A fixed number of Box2D steps per fixed step.
PhysicsSettings Fixed(bool continuous, int substeps = 1, int velocityIterations = 8, int positionIterations = 3) {
  PhysicsSettings settings;
  settings.continuous = continuous;
  settings.substeps = substeps;
  settings.maxTravel = 0.0f;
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
      {"continuous off, 1 step", Fixed(false), false, false},
      {"continuous on (Box2D's default)", Fixed(true), false, false},
      {"continuous on, bullet balls", Fixed(true), true, false},
      {"continuous on, bullet bars", Fixed(true), false, true},
      {"continuous off, 16/6 iterations", Fixed(false, 1, 16, 6), false, false},
      {"continuous off, 2 substeps", Fixed(false, 2), false, false},
      {"continuous off, 3 substeps", Fixed(false, 3), false, false},
      {"substeps by speed (the default)", PhysicsSettings{}, false, false},
  };
  const testing::BarMotion motions[] = {testing::BarMotion::KinematicTurning, testing::BarMotion::KinematicSliding,
                                        testing::BarMotion::DynamicTurning, testing::BarMotion::DynamicSliding};
  std::printf(
      "\nTunnelling: balls through a moving bar 0.1 thick at 8-10 units/s (%% of balls fired; 1300 per cell)\n");
  std::printf("%-34s | %9s %9s %9s %9s | %20s\n", "setting", "kin turn", "kin slide", "dyn turn", "dyn slide",
              "3500 balls, ms/frame");
  std::printf("%-34s | %9s %9s %9s %9s | %9s %10s\n", "", "", "", "", "", "falling", "piled");
  std::printf(
      "(bars 2 long: turning at 180 deg/s about their middle, or sliding at 3 units/s towards the balls; "
      "cost in the pit, steps %d-%d and %d-%d, with two 3-long line solids among the balls; '>': the run\n"
      " went over %.0f s and stopped, '-': it never got to the pile)\n",
      kCandidates.fallFrom, kCandidates.fallTo, kCandidates.pileFrom, kCandidates.pileTo, kCandidateBudget);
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
    const Cost cost = EngineCost(kCandidates, kCandidateBudget, 3500, candidate.settings, [&](World& world) {
      AddLineSolids(world, candidate.bulletBars);
      if (!candidate.bulletBalls) return;
      for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
        ball->object().GetComponent<RigidBody>()->isBullet = true;
    });
    std::printf(" | %c%8.1f", cost.fallCut ? '>' : ' ', cost.fallMs);
    if (cost.pileReached) {
      std::printf(" %c%9.1f\n", cost.pileCut ? '>' : ' ', cost.pileMs);
    } else {
      std::printf(" %10s\n", "-");
    }
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  if (part.empty() || part == "frames") Frames();
  if (part.empty() || part == "rest") {
    // physics_bench rest [speed angular-speed seconds]: tries another rest rule against the default's.
    PhysicsSettings rule;
    if (argc > 4) {
      rule.restSpeed = std::stof(argv[2]);
      rule.restAngularSpeed = std::stof(argv[3]);
      rule.restTime = std::stof(argv[4]);
    }
    Rest(rule);
  }
  if (part.empty() || part == "tunnelling") Tunnelling();
  return 0;
}
