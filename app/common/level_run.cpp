/*
 * Boots a game, steps it frame by frame and reads back how it ended. Boot() checks the options,
 * makes the session, looks up the controller and the data manager, and installs a finger source if
 * one is known by then; a level's own solution has to wait until Frame() has loaded the level.
 * After each step Frame() compares the game's counters with those it last saw, to date the last
 * goal and the last play. The two run loops call Frame() with the pacer's times, and result() can
 * be read at any point, even after a failed Boot().
 */
#include "app/common/level_run.h"

#include <cmath>

#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "engine/platform/log.h"
#include "game/boot/start_content.h"
#include "game/core/game_failure.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/game/level_outcome.h"
#include "game/game/save_manager.h"

namespace app {

// The pacer reads `options_`, not the parameter, which has been moved from by then; `options_`
// must stay declared before `pacer_`.
LevelRun::LevelRun(LevelRunOptions options)
    : options_(std::move(options)), pacer_(options_.pace, options_.session.seed) {}
LevelRun::~LevelRun() = default;

bool LevelRun::Boot() {
  // Each driver adds 0 or 1, so the solution together with strokes makes 2 and is refused, while 0
  // is allowed and leaves the finger to the caller.
  const int drivers = int{options_.solution} + int{options_.strokes.has_value()} +
                      int{options_.fingerScript.has_value()} + int{options_.fingers != nullptr};
  if (drivers > 1) {
    error_ = "the solution, strokes, a finger script and a finger source all drive the finger; give one";
    return false;
  }
  if (options_.fingerScript) {
    auto loaded = engine::ScriptedFingers::Load(*options_.fingerScript);
    if (!loaded.script) {
      error_ = loaded.error;
      return false;
    }
    script_ = std::move(loaded.script);
  } else {
    // A caller's source that is itself a script is kept as one, so its screen size and its
    // finished state count as a loaded script's do. For another source, or none, this is null.
    script_ = std::dynamic_pointer_cast<engine::ScriptedFingers>(options_.fingers);
  }

  // A copy, so that `options_.session` keeps its values: the scene, the content root and the data
  // folder are read from it later.
  game::SessionOptions session = options_.session;
  if (!session.screen && script_) session.screen = glm::vec2(script_->screen());
  session_ = std::make_unique<game::GameSession>(std::move(session));
  // Broken content leaves the game waiting for what never comes: the run ends at the session's first failure,
  // and content that lacks what the game will need later does not start at all.
  if (!session_->Boot()) return false;
  if (std::string refusal = game::StartContentRefusal(session_->world(), options_.session.scene); !refusal.empty()) {
    // Logged first, because the next line moves the text away.
    engine::LogError("content: " + refusal);
    game::GameFailure::Record(session_->world(), std::move(refusal));
    return false;
  }

  // Looked up, not asked for: a singleton's Instance() would make a controller in a scene that has none.
  controller_ = session_->world().FindObjectOfType<game::Game>();
  data_ = session_->world().FindObjectOfType<game::DataManager>();

  // At most one driver got past the check above, so these assignments do not compete. Stroke
  // fingers are made only here because they need the booted world and its screen size. With
  // `solution` set, `fingers` stays empty and the source is installed later by InstallSolution().
  std::shared_ptr<engine::FingerSource> fingers = options_.fingers;
  if (script_) fingers = script_;
  if (options_.strokes) {
    solution_ =
        std::make_shared<SolutionFingers>(session_->world(), *options_.strokes, session_->platform().screenSize);
    fingers = solution_;
  }
  solutionPending_ = options_.solution;
  if (fingers) session_->world().services().Get<engine::FingerInput>()->SetSource(std::move(fingers));
  return true;
}

void LevelRun::InstallSolution() {
  // In random play the progress level names no level file: the solution is the loaded level's.
  if (!controller_ || !controller_->level) return;
  // Cleared before reading, so a solution that cannot be read is tried only once. The return above
  // leaves it set, and the next frame tries again until a level is there.
  solutionPending_ = false;
  const int level = data_ ? data_->realityLevelId : 0;
  // A made level brings its own text, which is used instead of a file under the content root.
  auto strokes = options_.session.madeLevel
                     ? game::ReadSolutionText(*options_.session.madeLevel, "the made level", error_)
                     : ReadSolution(options_.session.contentRoot / (game::Level::AssetPath(level) + ".json"), error_);
  if (!strokes) return;
  solution_ =
      std::make_shared<SolutionFingers>(session_->world(), std::move(*strokes), session_->platform().screenSize);
  session_->world().services().Get<engine::FingerInput>()->SetSource(solution_);
}

// Before Boot() has made a session there is no failure to ask for, so `error_` is returned even
// when it is empty.
const std::string& LevelRun::error() const {
  if (!error_.empty() || !session_) return error_;
  return session_->failure();
}

void LevelRun::Frame(float delta) {
  if (!session_ || failed()) return;
  session_->Frame(delta);
  // Counted before the checks below, so the frame numbers they store start at 1 and name the frame
  // just stepped.
  ++frames_;
  // The first frame loads the level; no stroke is drawn before its camera has blended in.
  if (solutionPending_ && !failed()) InstallSolution();
  if (!controller_ || !data_) return;
  // Runs once, on the first frame found in play, and gives both marks a starting point in case no
  // ball is ever collected.
  if (!playing_ && controller_->gameStatus == game::GameStatus::GAMING) {
    playing_ = true;
    lastGoalFrame_ = lastPlayFrame_ = frames_;
  }
  // If the count changes at frame 200 and a ball leaves play at frame 230, the goal mark stays at
  // 200 and the play mark moves to 230. A level that settles at frame 320 then made the player
  // wait 120 frames after the last goal.
  if (data_->collectBallNum != lastCollected_) {
    lastCollected_ = data_->collectBallNum;
    lastGoalFrame_ = lastPlayFrame_ = frames_;
  }
  if (controller_->ballsInPlay() != lastInPlay_) {
    lastInPlay_ = controller_->ballsInPlay();
    lastPlayFrame_ = frames_;
  }
}

bool LevelRun::settled() const { return controller_ && controller_->gameStatus == game::GameStatus::SETTLE; }

// The limit is compared with all frames since the run began, not those of this call: after
// RunFrames(100), a limit of 500 leaves at most 400 more. A level already settled is not stepped
// at all.
LevelResult LevelRun::RunUntilSettled(long long frameLimit) {
  while (session_ && !failed() && !settled() && frames_ < frameLimit) Frame(pacer_.NextDelta());
  return result();
}

// At the default pace of 60 fps this is 600 x 60 = 36000 frames.
LevelResult LevelRun::RunUntilSettled() { return RunUntilSettled(options_.pace.FramesFor(kSettleSeconds)); }

// Counts the frames of this call alone, and goes on past a settled level.
LevelResult LevelRun::RunFrames(long long frames) {
  for (long long i = 0; i < frames && session_ && !failed(); ++i) Frame(pacer_.NextDelta());
  return result();
}

LevelResult LevelRun::result() const {
  LevelResult result;
  result.error = error();
  result.frames = frames_;
  result.lastGoalFrame = lastGoalFrame_;
  result.lastPlayFrame = lastPlayFrame_;
  if (!session_) return result;
  // Without a data folder nobody asked for progress to be kept, so a store that does not persist
  // is no error.
  if (const auto& store = session_->platform().store; store && !options_.session.dataDir.empty()) {
    if (!store->IsPersistent()) {
      result.saveError =
          "progress could not be kept in '" + options_.session.dataDir.string() + "'; it was lost with the run";
    } else if (store->FailedWrites() > 0) {
      result.saveError = std::to_string(store->FailedWrites()) + " progress write(s) did not reach '" +
                         options_.session.dataDir.string() + "'";
    }
  }
  const game::Game* controller = controller_.get();
  game::DataManager* data = data_.get();
  // A scene without a controller or a data manager reports its error and frame numbers; the
  // level's figures keep their defaults.
  if (!controller || !data) return result;
  result.level = data->realityLevelId;
  // From the store, not the game's cache of it: a write that failed must not show as progress.
  game::SaveManager* save = session_->world().FindObjectOfType<game::SaveManager>();
  // Falls back to the data manager's number only when the world has no save manager.
  result.progressLevel = save ? save->GetLevelId() : data->LevelId();
  result.status = controller->gameStatus;
  result.settled = settled();
  result.collected = data->collectBallNum;
  result.required = data->passBallNumber;
  result.stars = data->GetStar();
  result.ballsCreated = controller->ballsCreated();
  const auto* settledLevel = session_->world().services().Get<game::SettledLevel>();
  // A level stopped by the frame limit has not settled, so it keeps `won` false and `gold` 0.
  if (result.settled && settledLevel && settledLevel->outcome) {
    result.won = settledLevel->outcome->won;
    result.gold = result.won ? static_cast<int>(settledLevel->outcome->gold) : 0;
  }
  // With neither kind of source, `fingersFinished` keeps its default of true.
  if (solution_) result.fingersFinished = solution_->finished();
  if (script_) result.fingersFinished = script_->finished();
  return result;
}

LevelResult PlayLevel(const LevelRunOptions& options) {
  return PlayLevel(options, options.pace.FramesFor(LevelRun::kSettleSeconds));
}

LevelResult PlayLevel(const LevelRunOptions& options, long long frameLimit) {
  LevelRun run(options);
  // Returns before session() is touched: a run refused for its drivers or its script has no
  // session to quit.
  if (!run.Boot()) return run.result();
  LevelResult result = run.RunUntilSettled(frameLimit);
  // Comes after the result has been taken, since result() reads the running game's world.
  run.session().Quit();
  return result;
}

}  // namespace app
