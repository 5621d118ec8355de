#pragma once

// One headless level run: boot a fresh game, drive its finger with the played level's own solution, given strokes
// or a finger script, step it frame by frame until it settles, and read the result the game itself arrived at.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/common/frame_pace.h"
#include "app/common/solution_fingers.h"
#include "engine/scene/ref.h"
#include "engine/time/clock.h"
#include "game/boot/game_session.h"
#include "game/game/game_status.h"

namespace engine {
class ScriptedFingers;
}  // namespace engine
namespace game {
class DataManager;
class Game;
}  // namespace game

namespace app {

struct LevelRunOptions {
  // The game's own: content, progress folder, seed, level, scene, screen (empty: the finger script's screen, else
  // the reference size), haptics and physics.
  game::SessionOptions session{};
  // What draws: at most one of these; none leaves the finger to the caller.
  bool solution = false;  // the strokes of the level file the game actually loaded
  std::optional<std::vector<SolutionStroke>> strokes{};
  std::optional<std::filesystem::path> fingerScript{};
  std::shared_ptr<engine::FingerSource> fingers{};  // any source of the caller's: the window's mouse, a script
  FramePace pace{};  // the frame rate RunUntilSettled() and RunFrames() step at (the window times its own frames)
};

// What a run came to. `won`, `stars` and `gold` are the result screen's own: a level not settled is not won.
struct LevelResult {
  // Non-empty when the run could not be played: the session's failure (the first refused content file, a level
  // that does not exist), a bad script or solution.
  std::string error;
  // Non-empty when progress kept in a data folder did not all reach it (a full disk, a read-only folder).
  std::string saveError;
  int level = 0;          // the level asset played
  int progressLevel = 0;  // the progress level the store holds after the run
  game::GameStatus status = game::GameStatus::NONE;
  bool settled = false;  // the result screen came up
  bool won = false;
  int collected = 0;
  int required = 0;
  int stars = 0;
  int gold = 0;  // the reward the result screen offers: stars x collected balls when won, else 0
  long long frames = 0;
  // The frame at which the goal box's count last changed, or play began when it never did: frames minus this is
  // how long the player waited for the result after the last thing that counted.
  long long lastGoalFrame = 0;
  // The frame at which the goal count or the number of balls on the course last changed (a release, a ball
  // counted or leaving play): what is left after it is the balls coming to rest and the countdown.
  long long lastPlayFrame = 0;
  int ballsCreated = 0;
  bool fingersFinished = true;  // every stroke of the solution (or every scripted event) was played
};

// A run to step by hand (the window does, between its frames). One run at a time in a process: a new run
// replaces the game's services, so runs in sequence never see each other's state.
class LevelRun {
 public:
  static constexpr float kFrame = engine::kReferenceFrame;
  static constexpr double kSettleSeconds = 600.0;  // ten minutes of game time

  explicit LevelRun(LevelRunOptions options);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Loads the finger script and the scene; false, with result().error saying why, when either is broken.
  bool Boot();
  // One frame of `delta` seconds of game time (the window gives the measured frame time). The first one loads the
  // level, and the solution is read once the game has chosen it; a level that does not load or a broken solution sets
  // the error, after which frames do nothing.
  void Frame(float delta = kFrame);
  // Frames at the run's pace until the level settles, `frameLimit` frames have run or the run fails; the result.
  LevelResult RunUntilSettled(long long frameLimit);
  // ... with a limit of kSettleSeconds of game time.
  LevelResult RunUntilSettled();
  // Exactly `frames` frames at the run's pace (unless the run fails); the result.
  LevelResult RunFrames(long long frames);

  LevelResult result() const;
  bool failed() const { return !error().empty(); }
  // The run's own error (drivers, script, solution), else the session's failure; empty while all is well.
  const std::string& error() const;
  // Whether Boot() got as far as making the game (a bad finger script stops it before).
  bool started() const { return session_ != nullptr; }
  bool settled() const;
  // The running game; only after Boot().
  game::GameSession& session() { return *session_; }

 private:
  void InstallSolution();

  LevelRunOptions options_;
  FramePacer pacer_;
  std::unique_ptr<game::GameSession> session_;
  engine::Ref<game::Game> controller_;  // empty in a scene without one
  engine::Ref<game::DataManager> data_;
  std::shared_ptr<SolutionFingers> solution_;
  std::shared_ptr<engine::ScriptedFingers> script_;
  bool solutionPending_ = false;
  long long frames_ = 0;
  long long lastGoalFrame_ = 0;
  long long lastPlayFrame_ = 0;
  int lastCollected_ = 0;
  int lastInPlay_ = 0;
  bool playing_ = false;  // play has begun (the first release)
  std::string error_;
};

// Plays one level from a fresh game: boots, steps until it settles or `frameLimit` frames have run, and quits.
LevelResult PlayLevel(const LevelRunOptions& options);
LevelResult PlayLevel(const LevelRunOptions& options, long long frameLimit);

}  // namespace app
