// inkfall-sim: the game without a window. Boots the scene, runs frames of 1/60 s (or --fps) on game time as fast as the
// machine allows, fed by scripted fingers or by the level's own solution, and ends with one JSON line that sums
// up the run.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/boards.h"
#include "app/common/level_run.h"
#include "app/common/level_summary.h"
#include "app/common/log_file.h"
#include "app/common/made_levels.h"
#include "app/common/switches.h"
#include "engine/platform/file_read.h"
#include "game/editor/share_code.h"

namespace {

// Exit codes: 0 the run was played, 2 the command line (or a file it names) is wrong, 3 the run failed: broken
// content, a level that never started, progress that was not saved.
constexpr int kUsageError = 2;
constexpr int kRunFailed = 3;

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-sim: %s\n", message.c_str());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
  // A file-size limit must fail a write, which the store reports and rolls back, not kill the game mid-batch.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  const app::Switches args(app::kSim, argc, argv);
  if (args.help()) {
    std::printf("%s", app::HelpText(app::kSim).c_str());
    return 0;
  }
  if (!args.ok()) return Fail(args.error());
  app::LevelRunOptions options;
  options.session.seen = false;
  options.session.contentRoot = INKFALL_DEFAULT_CONTENT_DIR;
  const app::Board board = app::ReadRunSwitches(args, options);
  const auto levelFile = args.Text("--level-file");
  const bool share = args.Flag("--share");
  const auto code = args.Text("--code");
  options.fingerScript = args.Text("--input");
  const auto frames = args.Integer("--frames");
  const bool untilSettle = args.Flag("--until-settle");
  const auto logPath = args.Text("--log");
  if (const auto pace = args.Text("--fps")) {
    std::string paceError;
    const auto parsed = app::ParseFramePace(*pace, paceError);
    if (!parsed) return Fail("--fps: " + paceError);
    options.pace = *parsed;
  }

  if (levelFile) {
    std::string problem;
    options.session.madeLevel = engine::ReadInputFile(*levelFile, problem);
    if (!options.session.madeLevel) return Fail("--level-file: " + *levelFile + ": " + problem);
  }
  if (share || code) {
    // A level is shared, and a code taken in, only once its own solution has won it.
    const app::AcceptedLevel accepted = code
                                            ? app::AcceptShareCode(options.session.contentRoot, *code)
                                            : app::AcceptLevel(options.session.contentRoot, *options.session.madeLevel);
    if (!accepted.level) {
      std::fprintf(stderr, "inkfall-sim: %s\n", accepted.refusal.c_str());
      nlohmann::json summary = app::LevelSummary(accepted.proof);
      summary["error"] = accepted.refusal;
      std::cout << summary.dump() << std::endl;
      return kRunFailed;
    }
    if (share) {
      std::cout << game::ShareCodeOf(*accepted.level) << std::endl;
      return 0;
    }
    options.session.madeLevel = accepted.text;
  }

  std::unique_ptr<app::LogFile> log;
  if (logPath) {
    log = std::make_unique<app::LogFile>(*logPath);
    if (!log->open()) return Fail("cannot write the log file '" + *logPath + "'");
  }

  app::LevelRun run(options);
  const bool booted = run.Boot();
  if (!booted && !run.started()) return Fail(run.result().error);  // the finger script given cannot be played
  const app::LevelResult result = !booted       ? run.result()
                                  : untilSettle ? run.RunUntilSettled()
                                                : run.RunFrames(frames.value_or(600));
  if (!result.error.empty() || !result.saveError.empty()) {
    // The game met broken content (or its level never started), or progress was not saved: the run says so.
    const std::string& why = result.error.empty() ? result.saveError : result.error;
    std::fprintf(stderr, "inkfall-sim: %s\n", why.c_str());
    run.session().Quit();
    nlohmann::json summary = app::LevelSummary(result);
    summary["error"] = why;
    std::cout << summary.dump() << std::endl;
    return kRunFailed;
  }
  if (board != app::Board::Levels) {
    const nlohmann::json summary = app::BoardSummary(board, run.session().world(), result);
    run.session().Quit();
    std::cout << summary.dump() << std::endl;
    return 0;
  }
  run.session().Quit();
  std::cout << app::LevelSummary(result).dump() << std::endl;
  return 0;
}
