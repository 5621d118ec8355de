// inkfall-levelcheck: the worker behind tools/levels/check_levels.py. Plays one level headless and answers one
// question as a JSON line on stdout:
//
//   inkfall-levelcheck LEVEL --probe [--shift DX,DY] [--seed S]
//       the level with its solution (every point moved by DX, DY: a finger a little off; the game's random source
//       seeded with S): won, stars, the ink each stage left, what each stage's camera shows, the balls left at
//       rest on the course, how long the result screen kept the player waiting after the goal count last changed,
//       and, board by board, after nothing could change any more (every ball stopped, the counts still);
//   inkfall-levelcheck LEVEL --stage K (--grid | --random N --seed S) [--slice I/COUNT]
//       how many of the tries at stage K win, and how many balls each left at rest on the course, the earlier
//       stages played by the solution. The game is played up to the moment stage K allows drawing once, then
//       every try runs in a forked copy of that moment, so no try pays for the boot or the earlier stages. Each
//       try stops as soon as its outcome is known.
//
// Both take --fps N (frames of 1/N s, as a slow phone or a fast monitor gives them) or --fps MIN-MAX (a clock that
// wavers between the two rates), paced as the level tests pace their runs; 60 frames a second otherwise.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/command_line.h"
#include "app/common/frame_pace.h"
#include "app/common/level_run.h"
#include "app/common/made_levels.h"
#include "app/common/solution_fingers.h"
#include "engine/camera/camera.h"
#include "engine/input/finger_input.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "game/core/course_plane.h"
#include "game/course/ball.h"
#include "game/course/door.h"
#include "game/course/fire.h"
#include "game/editor/share_code.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "tools/level_check/trial_strokes.h"

namespace {

using levelcheck::Trial;
using levelcheck::View;

constexpr float kRestingSpeed = 0.1f;      // below it a ball left on the course counts as at rest there
constexpr float kStillReach = 0.1f;        // a ball that stays this near where it stopped has not moved
constexpr double kStageTimeLimit = 120.0;  // seconds of game time a try may take before it counts as lost
constexpr double kRestedLongEnough = 1.0;  // seconds the countdown must have been armed before we call the rest
// Grid strokes are straight, and a straight stroke makes the same bar however fast it is drawn (it stops within a
// step of what it meets): drawn fast, the balls start sooner and a try costs less.
constexpr float kGridPace = 12.0f;

constexpr const char* kUsage =
    "usage: inkfall-levelcheck LEVEL [--content DIR] [--fps N | --fps MIN-MAX] (--probe [--shift DX,DY] [--seed S] | "
    "--stage K "
    "(--grid | --random N --seed S) [--slice I/COUNT])";

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-levelcheck: %s\n", message.c_str());
  return 2;
}

game::Game& Controller() { return *game::Game::Instance(); }
game::DataManager& Data() { return *game::DataManager::Instance(); }

// A level run whose finger we drive ourselves: the solution's strokes, stage by stage, and the tries.
struct Run {
  std::unique_ptr<app::LevelRun> run;
  std::vector<app::SolutionStroke> solution;
  glm::vec2 screen = engine::ui::kReferenceResolution;
  app::FramePacer pacer{app::FramePace{}, 0};  // as a level run paces itself: the same frames as the level tests
  double time = 0.0;                           // game time since the boot
  int level = 0;
  std::string error;

  // `made`: a level file's text, played in place of level `number` (a made level's file or code).
  bool Boot(const std::filesystem::path& content, int number, std::uint64_t seed,
            const std::optional<std::string>& made = std::nullopt) {
    level = number;
    app::LevelRunOptions options;
    options.session.seed = seed;
    options.session.contentRoot = content;
    if (made)
      options.session.madeLevel = made;
    else
      options.session.level = number;
    options.session.screen = screen;
    run = std::make_unique<app::LevelRun>(options);
    if (!run->Boot()) {
      error = run->result().error;
      return false;
    }
    auto strokes = made ? game::ReadSolutionText(*made, "the level", error)
                        : app::ReadSolution(content / (game::Level::AssetPath(number) + ".json"), error);
    if (!strokes) return false;
    solution = std::move(*strokes);
    return true;
  }
  engine::World& world() { return run->session().world(); }
  void Frame() {
    const float delta = pacer.NextDelta();
    run->Frame(delta);
    time += delta;
  }
  void Draw(std::vector<app::SolutionStroke> strokes, float pace = app::SolutionFingers::kPace) {
    world().services().Get<engine::FingerInput>()->SetSource(
        std::make_shared<app::SolutionFingers>(world(), std::move(strokes), screen, pace));
  }
};

View CameraView(engine::World& world, glm::vec2 screen) {
  View view{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::lowest()};
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return {};
  const float plane = game::CoursePlaneZ(world);
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(screen.x, 0), glm::vec2(0, screen.y), screen}) {
    const engine::Ray ray = camera->ScreenPointToRay(corner, screen);
    if (std::abs(ray.direction.z) < 1e-6f) continue;
    const glm::vec3 p = ray.GetPoint((plane - ray.origin.z) / ray.direction.z);
    view = {std::min(view.x0, p.x), std::max(view.x1, p.x), std::min(view.y0, p.y), std::max(view.y1, p.y)};
  }
  return view;
}

std::vector<app::SolutionStroke> StrokesOf(const std::vector<app::SolutionStroke>& strokes, int from, int to) {
  std::vector<app::SolutionStroke> out;
  for (const auto& s : strokes)
    if (s.sublevel >= from && s.sublevel < to) out.push_back(s);
  return out;
}

// The rating a stage earns by the ink it leaves.
int StarsForInkLeft(float left, float budget) {
  if (budget <= 0.0f) return 3;
  const float r = left / budget;
  return r >= 0.667f ? 3 : r >= 0.333f ? 2 : r > 0.0f ? 1 : 0;
}

// The most balls the doors still standing could make of `balls`: a ball passes each multiplying door once, and an
// adding door pays out once.
long long MostBallsFrom(engine::World& world, long long balls) {
  long long added = 0;
  for (const game::Door* door : world.FindObjectsOfType<game::Door>()) {
    if (!door->object().activeInHierarchy()) continue;
    if (door->type == 1 && door->mult > 1) balls = std::min<long long>(balls * door->mult, 1LL << 40);
    if (door->type == 0 && !door->isTrigger && door->mult > 0) added += door->mult;
  }
  return balls + added;
}

// Where a fire's flames reach (a ball resting there is burning, not trapped): the width of their emitter, from it up
// as far as the fastest, longest-lived flame.
struct Flames {
  glm::vec2 min, max;
};

std::vector<Flames> FlameAreas(engine::World& world) {
  std::vector<Flames> areas;
  for (const game::Fire* fire : world.FindObjectsOfType<game::Fire>()) {
    const auto* flames = fire->object().GetComponent<engine::ParticleSystem>();
    if (!flames) continue;
    const glm::vec3 at = flames->transform().position();
    const float half = flames->shapeBoxSize.x * flames->transform().lossyScale().x / 2.0f;
    areas.push_back({{at.x - half, at.y}, {at.x + half, at.y + flames->startSpeed.y * flames->startLifetime.y}});
  }
  return areas;
}

// Balls still on the course: not counted by the goal box, not stored in an enter tube.
int BallsInPlay() {
  int n = 0;
  for (const auto& ball : Controller().balls)
    if (ball && ball->activeSelf())
      if (const auto* b = ball->GetComponent<game::Ball>(); b && !b->IsEnterBox) ++n;
  return n;
}

// Of those, the ones at rest outside the hazards: what the player sees stuck.
int BallsTrapped(engine::World& world) {
  const std::vector<Flames> flames = FlameAreas(world);
  int trapped = 0;
  for (const auto& ball : Controller().balls) {
    if (!ball || !ball->activeSelf()) continue;
    const auto* b = ball->GetComponent<game::Ball>();
    const engine::RigidBody* body = b ? b->GetRigidbody() : nullptr;
    if (!b || b->IsEnterBox || !body || glm::length(body->velocity()) >= kRestingSpeed) continue;
    const glm::vec2 at(ball->transform().position());
    const bool burning = std::any_of(flames.begin(), flames.end(), [at](const Flames& f) {
      return at.x >= f.min.x && at.x <= f.max.x && at.y >= f.min.y - kRestingSpeed && at.y <= f.max.y;
    });
    if (!burning) ++trapped;
  }
  return trapped;
}

// A try's outcome and the balls it left at rest on the course, packed into a child's exit status.
constexpr int kOutcomeBits = 2;
constexpr int kMostTrappedReported = (255 >> kOutcomeBits);

enum class Outcome { Lost = 0, Won = 1, Broken = 2 };

struct TryResult {
  Outcome outcome = Outcome::Lost;
  int trapped = 0;  // balls at rest on the course when the outcome was known
};

int Pack(TryResult r) {
  return static_cast<int>(r.outcome) | (std::min(r.trapped, kMostTrappedReported) << kOutcomeBits);
}
TryResult Unpack(int code) { return {static_cast<Outcome>(code & ((1 << kOutcomeBits) - 1)), code >> kOutcomeBits}; }

// Plays on from stage `stage` until the outcome is known. `drawnBy` is the game time by which the try's own
// strokes have been drawn, had the game taken them.
TryResult PlayOut(Run& run, int stage, double drawnBy, std::vector<app::SolutionStroke> later) {
  const int lastStage = Data().smallLvNumber - 1;
  double restedSince = -1.0;
  const double start = run.time;
  auto end = [&run](Outcome outcome) { return TryResult{outcome, BallsTrapped(run.world())}; };
  while (run.time - start < kStageTimeLimit * (lastStage - stage + 1)) {
    run.Frame();
    if (run.run->failed()) return {Outcome::Broken, 0};
    game::Game& game = Controller();
    const game::DataManager& data = Data();
    if (data.collectBallNum >= data.passBallNumber) return end(Outcome::Won);  // the count never goes down
    if (game.gameStatus == game::GameStatus::SETTLE || game.gameStatus == game::GameStatus::READY_SETTLE)
      return end(Outcome::Lost);
    const double now = run.time - start;
    if (game.smallLevelId > stage && !later.empty()) run.Draw(std::move(later)), later.clear();
    // A refused stroke starts nothing: the stage waits for a stroke that a single try never draws.
    if (game.smallLevelId == stage && game.gameStatus == game::GameStatus::WAITIING && now > drawnBy + 0.5)
      return end(Outcome::Lost);
    if (game.gameStatus != game::GameStatus::GAMING) continue;
    // Fewer balls than the pass mark, even if every door still standing did its most.
    if (data.collectBallNum + MostBallsFrom(run.world(), data.storeBallNum + data.remainBallNumber + BallsInPlay()) <
        data.passBallNumber)
      return end(Outcome::Lost);
    // Everything at rest: the countdown will end the stage with what it holds now.
    if (game.isTriggerCountDown && now > drawnBy) {
      if (restedSince < 0.0) restedSince = now;
      if (now - restedSince >= kRestedLongEnough) {
        if (game.smallLevelId >= lastStage) return end(Outcome::Lost);
        game.CountDownRanOut();  // what the countdown's end does, only sooner
        restedSince = -1.0;
      }
    } else {
      restedSince = -1.0;
    }
  }
  return end(Outcome::Lost);
}

double DrawingTime(const Trial& trial, float pace) {
  double t = 0.0;
  for (const auto& s : trial) {
    t += s.delay;
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) t += glm::distance(s.points[i], s.points[i + 1]) / pace;
  }
  return t + 0.1;
}

int Probe(Run& run, glm::vec2 shift) {
  std::vector<app::SolutionStroke> strokes = run.solution;
  for (auto& s : strokes)
    for (auto& p : s.points) p += shift;
  run.Draw(std::move(strokes));
  nlohmann::json stages = nlohmann::json::array();
  int stage = -1;
  float inkBudget = 0.0f;
  float inkLeft = 0.0f;
  int lastCount = 0;
  double lastCountTime = 0.0;
  int trapped = 0;
  bool rated = false;
  // When nothing could change any more (every ball on the course stopped, none to come, the count still) and
  // when the board then ended: how long the player waited for a result already known. A ball has moved when it
  // leaves the reach of where it last stopped, so that balls rocking in place count as stopped.
  struct Anchor {
    const engine::SceneObject* ball;
    glm::vec3 at;
  };
  std::vector<Anchor> anchors;
  double changedAt = 0.0;
  int seenBoard = 0, seenCount = 0, seenStore = 0, seenInPlay = 0;
  nlohmann::json restWaits = nlohmann::json::array();
  auto noteChanges = [&] {
    game::Game& game = Controller();
    const game::DataManager& data = Data();
    std::vector<Anchor> kept;
    bool moved = data.remainBallNumber > 0 || game.gameStatus == game::GameStatus::WAITIING;
    for (const auto& ball : game.balls) {
      if (!ball || !ball->activeSelf()) continue;
      const auto* b = ball->GetComponent<game::Ball>();
      if (!b || b->IsEnterBox) continue;
      const glm::vec3 at = ball->transform().position();
      auto known = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.ball == ball.get(); });
      if (known == anchors.end() || glm::distance(known->at, at) > kStillReach) {
        moved = true;
        kept.push_back({ball.get(), at});
      } else {
        kept.push_back(*known);
      }
    }
    anchors = std::move(kept);
    const int inPlay = static_cast<int>(anchors.size());
    moved = moved || data.collectBallNum != seenCount || data.storeBallNum != seenStore || inPlay != seenInPlay;
    seenCount = data.collectBallNum, seenStore = data.storeBallNum, seenInPlay = inPlay;
    if (moved) changedAt = run.time;
  };
  auto closeBoard = [&](int board, bool met) {
    restWaits.push_back({{"board", board}, {"met", met}, {"wait_s", run.time - changedAt}, {"at_s", run.time}});
  };
  bool lastBoardMet = false;
  auto closeStage = [&] {
    if (stage >= 0) stages[stage]["ink_left"] = inkLeft, stages[stage]["stars"] = StarsForInkLeft(inkLeft, inkBudget);
  };
  while (run.time < 600.0) {
    run.Frame();
    if (run.run->failed()) return Fail(run.run->result().error);
    game::Game& game = Controller();
    const game::DataManager& data = Data();
    if (game.IsCanDrawLine && game.smallLevelId == stage + 1) {
      closeStage();
      stage = game.smallLevelId;
      inkBudget = data.Pencil_Draw_Max_Len;
      const View v = CameraView(run.world(), run.screen);
      stages.push_back({{"ink", inkBudget}, {"view", {v.x0, v.x1, v.y0, v.y1}}});
    }
    if (game.smallLevelId == stage) inkLeft = data.Pencil_Drawn_Len;
    if (game.smallLevelId != seenBoard && game.smallLevelId < data.smallLvNumber) {
      // The board ended and handed on what its tube held: what it had to pass on is judged as it was left.
      closeBoard(seenBoard, lastBoardMet);
      seenBoard = game.smallLevelId;
    }
    if (game.gameStatus == game::GameStatus::GAMING) {
      lastBoardMet = game.smallLevelId >= data.smallLvNumber - 1
                         ? data.collectBallNum >= data.passBallNumber
                         : data.storeBallNum >= game.BallsToPassOn(game.smallLevelId);
    }
    if (game.gameStatus != game::GameStatus::READY_SETTLE && game.gameStatus != game::GameStatus::SETTLE) noteChanges();
    if (data.collectBallNum != lastCount) lastCount = data.collectBallNum, lastCountTime = run.time;
    // What the course still holds when the result is decided: the balls the player would see stuck.
    if (!rated && game.gameStatus == game::GameStatus::READY_SETTLE) {
      trapped = BallsTrapped(run.world());
      rated = true;
    }
    if (game.gameStatus == game::GameStatus::SETTLE) {
      closeBoard(game.smallLevelId, data.collectBallNum >= data.passBallNumber);
      break;
    }
  }
  closeStage();
  const game::DataManager& data = Data();
  // The game's own ratings, where it gave them; ours, by the same rule, otherwise.
  for (std::size_t i = 0; i < stages.size() && i < data.smallLevelStar.size(); ++i)
    stages[i]["stars"] = data.smallLevelStar[i];
  int minStars = 3;
  for (const auto& s : stages) minStars = std::min(minStars, s.value("stars", 0));
  nlohmann::json out;
  out["level"] = run.level;
  out["shift"] = {shift.x, shift.y};
  out["settled"] = Controller().gameStatus == game::GameStatus::SETTLE;
  out["won"] = out["settled"].get<bool>() && data.collectBallNum >= data.passBallNumber;
  out["collected"] = data.collectBallNum;
  out["required"] = data.passBallNumber;
  out["stages"] = stages;
  out["min_stage_stars"] = minStars;
  out["trapped"] = trapped;
  out["last_count_s"] = lastCountTime;
  out["result_s"] = run.time;
  out["wait_s"] = run.time - lastCountTime;
  out["rest_waits"] = restWaits;
  std::printf("%s\n", out.dump().c_str());
  return 0;
}

int Tries(Run& run, int stage, bool grid, int randomCount, std::uint64_t seed, int slice, int slices) {
  run.Draw(StrokesOf(run.solution, 0, stage));
  for (;;) {
    if (run.time > 600.0) return Fail("stage " + std::to_string(stage) + " never allowed drawing");
    game::Game& game = Controller();
    if (game.gameStatus == game::GameStatus::SETTLE)
      return Fail("the solution settled before stage " + std::to_string(stage));
    if (game.IsCanDrawLine && game.smallLevelId == stage) break;
    run.Frame();
  }
  const View view = CameraView(run.world(), run.screen);
  const float ink = Data().Pencil_Draw_Max_Len;
  const std::vector<Trial> trials =
      grid ? levelcheck::GridTrials(view, ink, stage)
           : levelcheck::RandomTrials(view, ink, stage, randomCount, seed * 1000003ULL + run.level * 101ULL + stage);
  const auto later = StrokesOf(run.solution, stage + 1, std::numeric_limits<int>::max());
  const float pace = grid ? kGridPace : app::SolutionFingers::kPace;
  int tried = 0, won = 0, broken = 0;
  nlohmann::json wins = nlohmann::json::array();
  nlohmann::json trapped = nlohmann::json::array();
  std::fflush(stdout);
  for (std::size_t i = static_cast<std::size_t>(slice); i < trials.size(); i += static_cast<std::size_t>(slices)) {
    const pid_t child = fork();
    if (child < 0) return Fail("cannot fork");
    if (child == 0) {
      run.Draw(trials[i], pace);
      _exit(Pack(PlayOut(run, stage, DrawingTime(trials[i], pace), later)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    const TryResult result = WIFEXITED(status) ? Unpack(WEXITSTATUS(status)) : TryResult{Outcome::Broken, 0};
    ++tried;
    if (result.outcome == Outcome::Won) {
      ++won;
      nlohmann::json strokes = nlohmann::json::array();
      for (const auto& s : trials[i]) {
        nlohmann::json points = nlohmann::json::array();
        for (const auto& p : s.points) points.push_back({std::round(p.x * 100) / 100, std::round(p.y * 100) / 100});
        strokes.push_back(points);
      }
      wins.push_back(strokes);
    } else if (result.outcome != Outcome::Lost) {
      ++broken;
    }
    if (result.outcome != Outcome::Broken) trapped.push_back(result.trapped);
  }
  nlohmann::json out;
  out["level"] = run.level;
  out["stage"] = stage;
  out["kind"] = grid ? "grid" : "random";
  out["total"] = trials.size();
  out["tried"] = tried;
  out["won"] = won;
  out["broken"] = broken;
  out["view"] = {view.x0, view.x1, view.y0, view.y1};
  out["wins"] = wins;
  out["trapped"] = trapped;
  std::printf("%s\n", out.dump().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // LEVEL is a designed level's number, a level file, or a share code (taken in as the game takes one in).
  const std::string levelArgument = argc > 1 ? argv[1] : "";
  int level = std::atoi(levelArgument.c_str());
  // The level comes first; the options follow it.
  app::CommandLine args(argc > 1 ? argc - 1 : argc, argc > 1 ? argv + 1 : argv);
  const auto content = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  const bool probe = args.Flag("--probe");
  const auto stage = args.Integer("--stage", 0, 100);
  const bool grid = args.Flag("--grid");
  const auto random = args.Integer("--random", 1, 100000);
  const auto seed = args.Integer("--seed", 0, 1LL << 62);
  const auto sliceText = args.Text("--slice").value_or("0/1");
  const auto fps = args.Text("--fps");
  const auto shiftText = args.Text("--shift");
  if (!args.Finish()) return Fail(args.error() + " (" + kUsage + ")");
  std::optional<app::FramePace> pace = app::FramePace{};
  if (fps) {
    std::string error;
    pace = app::ParseFramePace(*fps, error);
    if (!pace) return Fail("--fps: " + error);
  }
  glm::vec2 shift{0.0f};
  if (shiftText && (!probe || std::sscanf(shiftText->c_str(), "%f,%f", &shift.x, &shift.y) != 2))
    return Fail("--shift takes DX,DY and goes with --probe, not '" + *shiftText + "'");
  int slice = 0, slices = 1;
  std::optional<std::string> made;
  std::error_code notAFile;
  if (!levelArgument.empty() && std::filesystem::is_regular_file(levelArgument, notAFile)) {
    std::string problem;
    made = engine::ReadInputFile(levelArgument, problem);
    if (!made) return Fail(levelArgument + ": " + problem);
  } else if (!levelArgument.empty() && levelArgument[0] == game::kShareCodeVersion) {
    const app::AcceptedLevel accepted = app::AcceptShareCode(content, levelArgument);
    if (!accepted.level) {
      std::fprintf(stderr, "inkfall-levelcheck: %s\n", accepted.refusal.c_str());
      return 3;
    }
    made = accepted.text;
  }
  if (made) level = game::Level::kMadeLevelNumber;
  if (level < 1) return Fail(std::string("LEVEL first (") + kUsage + ")");
  if (std::sscanf(sliceText.c_str(), "%d/%d", &slice, &slices) != 2 || slices < 1 || slice < 0 || slice >= slices)
    return Fail("--slice takes I/COUNT with 0 <= I < COUNT, not '" + sliceText + "'");
  if (probe == stage.has_value()) return Fail(std::string("give --probe or --stage (") + kUsage + ")");
  if (stage && grid == random.has_value())
    return Fail(std::string("--stage takes --grid or --random (") + kUsage + ")");

  engine::SetLogThreshold(engine::LogLevel::Error);
  Run run;
  // A probe's seed is the game's (as the simulator's --seed), a try's draws the strokes.
  const std::uint64_t runSeed = probe ? static_cast<std::uint64_t>(seed.value_or(0)) : 0;
  run.pacer = app::FramePacer(*pace, runSeed);
  if (!run.Boot(content, level, runSeed, made)) return Fail(run.error);
  if (probe) return Probe(run, shift);
  return Tries(run, static_cast<int>(*stage), grid, static_cast<int>(random.value_or(0)),
               static_cast<std::uint64_t>(seed.value_or(1)), slice, slices);
}
