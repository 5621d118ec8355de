// inkfall-sim: the game without a window. Boots the scene, runs frames of 1/60 s (or --fps) on game time as fast as the
// machine allows, fed by scripted fingers or by the level's own solution, and ends with one JSON line that sums
// up the run.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/boards.h"
#include "app/common/command_line.h"
#include "app/common/level_run.h"
#include "app/common/level_summary.h"
#include "app/common/log_file.h"
#include "app/common/made_levels.h"
#include "engine/platform/file_read.h"
#include "game/editor/share_code.h"

namespace {

constexpr const char* kUsage =
    "usage: inkfall-sim [--content DIR] [--data-dir DIR] [--seed N] [--level N] [--input FILE] [--solution] "
    "[--frames N | --until-settle] [--fps N | --fps MIN-MAX] [--screen WxH] [--log FILE] [--race | --sketch] "
    "[--level-file FILE [--share] | --code CODE]";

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
  app::CommandLine args(argc, argv);
  if (args.Flag("--help")) {
    std::printf("%s\n", kUsage);
    return 0;
  }
  app::LevelRunOptions options;
  options.seen = false;
  options.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  options.dataDir = args.Text("--data-dir").value_or("");
  options.seed = args.Unsigned("--seed").value_or(0);
  if (auto level = args.Integer("--level", 1, 1'000'000)) options.level = static_cast<int>(*level);
  const auto levelFile = args.Text("--level-file");
  const bool share = args.Flag("--share");
  const auto code = args.Text("--code");
  if (auto inputPath = args.Text("--input")) options.fingerScript = std::move(*inputPath);
  options.solution = args.Flag("--solution");
  const auto frames = args.Integer("--frames", 0, 100'000'000);
  const bool untilSettle = args.Flag("--until-settle");
  if (const auto screen = args.Size("--screen")) options.screen = glm::vec2(*screen);
  const auto logPath = args.Text("--log");
  std::string paceError;
  if (const auto pace = args.Text("--fps")) {
    const auto parsed = app::ParseFramePace(*pace, paceError);
    if (!parsed) return Fail("--fps: " + paceError);
    options.pace = *parsed;
  }
  app::Board board = app::Board::Levels;
  std::string boardError;
  if (!app::TakeBoard(args, options, board, boardError)) return Fail(boardError);
  if (!args.Finish()) return Fail(args.error() + " (" + kUsage + ")");
  if (!app::CheckFingerDrivers(options.fingerScript.has_value(), options.solution, board, boardError))
    return Fail(boardError);
  if (untilSettle && board == app::Board::Sketch) return Fail("the practice board never settles; give --frames");
  if (frames && untilSettle) return Fail("--frames and --until-settle both say when to stop; give one");

  if (int{levelFile.has_value()} + int{code.has_value()} + int{options.level.has_value()} > 1)
    return Fail("--level, --level-file and --code each name the level to play; give one");
  if (share && !levelFile) return Fail("--share needs the --level-file to share");
  if ((levelFile || code) && board != app::Board::Levels) return Fail("a made level is played on the levels' board");
  if (levelFile) {
    std::string problem;
    options.madeLevel = engine::ReadInputFile(*levelFile, problem);
    if (!options.madeLevel) return Fail("--level-file: " + *levelFile + ": " + problem);
  }
  if (share || code) {
    // A level is shared, and a code taken in, only once its own solution has won it.
    const app::AcceptedLevel accepted = code ? app::AcceptShareCode(options.contentRoot, *code)
                                             : app::AcceptLevel(options.contentRoot, *options.madeLevel);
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
    options.madeLevel = accepted.text;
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
    const nlohmann::json summary = app::BoardSummary(board, run.session().world(), result.frames);
    run.session().Quit();
    std::cout << summary.dump() << std::endl;
    return 0;
  }
  run.session().Quit();
  std::cout << app::LevelSummary(result).dump() << std::endl;
  return 0;
}
