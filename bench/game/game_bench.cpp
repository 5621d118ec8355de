// Game-frame benchmark: the real game (its components, trails, controller and physics) playing the stress level
// "Maps/level900" (balls poured through two multiplier doors onto a walled floor), frame by frame as the simulator
// runs it, next to Box2D's own time in the same steps (its profile).
//
//   game_bench [runs]                    2 000 balls `runs` times (default 5), then one run each of 500 to 3 000
//   game_bench runs balls [seconds]      only `balls`, each run ending after `seconds` of game time (default 40);
//                                        short enough to count instructions under callgrind
//
// Under callgrind the counts are dumped at the end of every stretch ("pouring", "piling", "resting"), so that
// `callgrind_annotate --inclusive=yes` on each dump gives that stretch's frame / Box2D ratio by instructions.
//
// Reported per stretch of play, as medians over the runs with their spread (lowest-highest), and the slowest
// frames (95th percentile and maximum over every frame of the stretch in all runs):
//   pouring   from the first ball to the last one made by a door
//   piling    the 2 s after that: the pile still moves
//   resting   the 2 s after the balls come to rest (sum of speeds <= 0.1, as the game's countdown test reads
//             it); the last islands fall asleep within the first half second of it
// 'frame' is the whole frame (logic + physics), 'Box2D' the Box2D steps inside it, 'ratio' frame / Box2D.
// 'rest after' is the time from the last ball falling (faster than 1 unit/s) to the pile at rest.
// Every stretch prints the most balls in play during it; a stretch that did not reach the asked count (less a few
// that miss a door) measured a smaller pile than it claims, so it is refused and the bench exits with 1.
//
// Build Release (-O2) for numbers; bench/README.md says how to read them on a shared machine.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define INKFALL_DUMP_STRETCH(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define INKFALL_DUMP_STRETCH(name)
#endif

#include "app/common/level_run.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "game/course/ball.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStressLevel = 900;
constexpr int kBallsPerReleased = 20;  // the doors multiply by 4 and by 5
constexpr float kFrame = engine::kReferenceFrame;
// Of the asked count: a few balls miss a door, so a stretch that reached this share of it is a stretch of that count.
constexpr double kReachedShare = 0.95;

struct Stretch {
  double frameMs = 0.0;  // totals over the stretch
  double box2dMs = 0.0;
  int frames = 0;
  int balls = 0;                   // the most in play in one of its frames
  std::vector<double> frameTimes;  // ms, each frame
  void Add(double ms, double box2d, int live) {
    frameMs += ms;
    box2dMs += box2d;
    ++frames;
    balls = std::max(balls, live);
    frameTimes.push_back(ms);
  }
  double FrameMs() const { return frames ? frameMs / frames : 0.0; }
  double Ratio() const { return box2dMs > 0.0 ? frameMs / box2dMs : 0.0; }
};

struct Outcome {
  int asked = 0;
  int balls = 0;
  Stretch pouring, piling, resting;
  double restAfter = -1.0;  // seconds; -1: never within the run
  int awakeAtEnd = 0;       // bodies not asleep when the run ended
};

Outcome Play(int balls, float seconds = 40.0f) {
  app::LevelRunOptions options;
  options.session.contentRoot = INKFALL_CONTENT_DIR;
  options.session.level = kStressLevel;
  options.solution = true;
  options.session.screen = glm::vec2(1080.0f, 1920.0f);
  app::LevelRun run(options);
  Outcome outcome;
  outcome.asked = balls;
  outcome.balls = balls;
  if (!run.Boot()) {
    std::fprintf(stderr, "game_bench: %s\n", run.result().error.c_str());
    return outcome;
  }
  run.Frame(kFrame);  // loads the level
  engine::World& world = run.session().world();
  game::Game* controller = world.FindObjectOfType<game::Game>();
  game::DataManager* data = world.FindObjectOfType<game::DataManager>();
  engine::PhysicsWorld* physics = world.services().Get<engine::PhysicsWorld>();
  if (!controller || !data || !physics) {
    std::fprintf(stderr, "game_bench: the level did not load (%s)\n", run.result().error.c_str());
    return outcome;
  }
  // The level's own counts, scaled: the tube releases balls / 20 and the doors may make the rest.
  data->remainBallNumber = std::max(1, balls / kBallsPerReleased);
  data->MaxCloneBallNumber = balls;
  // A pass mark above what the tube and doors can make ends the level as lost at once (the mark out of reach), and
  // one of the full count ends it at the first ball that misses a door: half the count keeps every stretch in play.
  data->passBallNumber = balls / 2;

  // Box2D's time over every step of a frame, by its profile.
  double box2d = 0.0;
  auto step = world.hooks().stepPhysics;
  world.hooks().stepPhysics = [&](float seconds) {
    step(seconds);
    box2d += physics->box2dMilliseconds();
  };

  const int frameLimit = static_cast<int>(seconds * 60.0f);
  int lastMade = -1, lastFall = -1, restFrom = -1;
  int made = 0;
  const Stretch* current = nullptr;  // the stretch the last frame counted in
  auto dump = [&](const Stretch* stretch) {
    if (stretch == &outcome.pouring) {
      INKFALL_DUMP_STRETCH("pouring");
    } else if (stretch == &outcome.piling) {
      INKFALL_DUMP_STRETCH("piling");
    } else {
      INKFALL_DUMP_STRETCH("other");
    }
  };
  for (int frame = 0; frame < frameLimit && restFrom < 0; ++frame) {
    box2d = 0.0;
    const Clock::time_point start = Clock::now();
    run.Frame(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    float sum = 0.0f, fastest = 0.0f;
    int live = 0;
    for (const auto& object : controller->balls) {
      if (!object || !object->activeSelf()) continue;
      ++live;
      if (const engine::RigidBody* body = object->GetComponent<engine::RigidBody>()) {
        const float speed = glm::length(body->velocity());
        sum += speed;
        fastest = std::max(fastest, speed);
      }
    }
    const bool pouring = data->remainBallNumber > 0 || data->GenerateBallNumber != made || live == 0;
    made = data->GenerateBallNumber;
    if (pouring) lastMade = frame;
    if (fastest > 1.0f) lastFall = frame;
    Stretch* stretch = nullptr;
    if (pouring) {
      if (live > 0) stretch = &outcome.pouring;
    } else if (frame - lastMade <= 120) {
      stretch = &outcome.piling;
    }
    if (!pouring && sum <= 0.1f && lastFall >= 0) {
      restFrom = frame;
      outcome.restAfter = (frame - lastFall) * kFrame;
    }
    if (stretch) stretch->Add(ms, box2d, live);
    if (stretch != current) {
      dump(current);
      current = stretch;
    }
  }
  dump(current);
  // At rest: frames of a settled pile, the countdown running.
  for (int frame = 0; restFrom >= 0 && frame < 120; ++frame) {
    box2d = 0.0;
    const Clock::time_point start = Clock::now();
    run.Frame(kFrame);
    outcome.resting.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), box2d,
                        static_cast<int>(controller->balls.size()));
  }
  INKFALL_DUMP_STRETCH("resting");
  outcome.balls = static_cast<int>(controller->balls.size());
  for (const engine::RigidBody* body : world.FindObjectsOfType<engine::RigidBody>())
    outcome.awakeAtEnd += body->simulated() && !body->IsSleeping() ? 1 : 0;
  return outcome;
}

struct Summary {
  double median = 0.0, low = 0.0, high = 0.0;
};

Summary Summarise(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  return {median, values.front(), values.back()};
}

std::string Show(const Summary& s, const char* format) {
  char median[32], low[32], high[32], text[112];
  std::snprintf(median, sizeof median, format, s.median);
  std::snprintf(low, sizeof low, format, s.low);
  std::snprintf(high, sizeof high, format, s.high);
  std::snprintf(text, sizeof text, "%s (%s-%s)", median, low, high);
  return text;
}

bool Reached(const Stretch& stretch, int asked) { return stretch.balls >= asked * kReachedShare; }

// False when a stretch of some run did not reach the asked count.
bool Report(const std::vector<Outcome>& outcomes) {
  const Outcome& first = outcomes.front();
  std::printf("%5d balls asked, %d run(s):\n", first.asked, static_cast<int>(outcomes.size()));
  const char* names[] = {"pouring", "piling", "resting"};
  bool reached = true;
  for (int i = 0; i < 3; ++i) {
    std::vector<double> frame, box2d, ratio, every;
    int fewest = -1;
    for (const Outcome& o : outcomes) {
      const Stretch& s = i == 0 ? o.pouring : i == 1 ? o.piling : o.resting;
      if (!s.frames) continue;
      fewest = fewest < 0 ? s.balls : std::min(fewest, s.balls);
      if (!Reached(s, o.asked)) continue;
      frame.push_back(s.FrameMs());
      box2d.push_back(s.box2dMs / s.frames);
      ratio.push_back(s.Ratio());
      every.insert(every.end(), s.frameTimes.begin(), s.frameTimes.end());
    }
    if (fewest >= 0 && static_cast<int>(frame.size()) < static_cast<int>(outcomes.size())) {
      std::printf("  %-8s refused: %d balls in play, not the %d asked\n", names[i], fewest, first.asked);
      reached = false;
      continue;
    }
    if (frame.empty()) {
      std::printf("  %-8s -\n", names[i]);
      continue;
    }
    std::sort(every.begin(), every.end());
    const double p95 = every[std::min(every.size() - 1, every.size() * 95 / 100)];
    std::printf("  %-8s %4d balls %4d frames  frame %s ms  Box2D %s ms  ratio %s  p95 %.2f ms  max %.2f ms\n", names[i],
                fewest, static_cast<int>(every.size() / frame.size()), Show(Summarise(frame), "%.2f").c_str(),
                Show(Summarise(box2d), "%.2f").c_str(), Show(Summarise(ratio), "%.3f").c_str(), p95, every.back());
  }
  std::vector<double> rest;
  for (const Outcome& o : outcomes) rest.push_back(o.restAfter);
  std::vector<double> awake;
  for (const Outcome& o : outcomes) awake.push_back(o.awakeAtEnd);
  std::printf("  rest after the last fall: %s s (-1: not at rest within the run); bodies awake at the end: %s\n",
              Show(Summarise(rest), "%.2f").c_str(), Show(Summarise(awake), "%.0f").c_str());
  std::fflush(stdout);
  return reached;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int balls = argc > 2 ? std::max(20, std::atoi(argv[2])) : 2000;
  const float seconds = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 40.0f;
  std::vector<Outcome> outcomes;
  for (int run = 0; run < runs; ++run) outcomes.push_back(Play(balls, seconds));
  bool reached = Report(outcomes);
  if (argc > 2) return reached ? 0 : 1;
  std::printf(
      "\ngrowth: pouring cost against balls, the game's frame and Box2D's steps (exponent k in cost ~ balls^k to "
      "the row above); the ratio should not climb with the count\n");
  const Outcome* previous = nullptr;
  std::vector<Outcome> sweep;
  sweep.reserve(4);
  for (int count : {500, 1000, 2000, 3000}) {
    const Outcome& o = sweep.emplace_back(Play(count));
    if (!Reached(o.pouring, count) || !Reached(o.piling, count)) {
      std::printf("  %5d balls: refused, %d poured and %d piling\n", count, o.pouring.balls, o.piling.balls);
      reached = false;
      previous = nullptr;
      continue;
    }
    std::printf(
        "  %5d balls (%d poured, %d piling): pouring %.2f ms, Box2D %.2f ms (ratio %.3f); piling %.2f ms (ratio %.3f); "
        "rest after %.2f s",
        count, o.pouring.balls, o.piling.balls, o.pouring.FrameMs(), o.pouring.box2dMs / std::max(1, o.pouring.frames),
        o.pouring.Ratio(), o.piling.FrameMs(), o.piling.Ratio(), o.restAfter);
    if (previous && previous->pouring.frames && o.pouring.frames) {
      const double growth = std::log(static_cast<double>(o.pouring.balls) / previous->pouring.balls);
      const double frameK = std::log(o.pouring.FrameMs() / previous->pouring.FrameMs()) / growth;
      const double box2dK =
          std::log((o.pouring.box2dMs / o.pouring.frames) / (previous->pouring.box2dMs / previous->pouring.frames)) /
          growth;
      std::printf("  k = %.2f game, %.2f Box2D", frameK, box2dK);
    }
    std::printf("\n");
    std::fflush(stdout);
    previous = &o;
  }
  return reached ? 0 : 1;
}
