// inkfall-sim: the game without a window. Boots the scene, runs frames of 1/60 s on game time as fast as the
// machine allows, and ends with one JSON line that sums up the run.

#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/command_line.h"
#include "app/common/log_file.h"
#include "game/core/game_session.h"
#include "game/game/data_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-sim: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine args(argc, argv);
  game::SessionOptions options;
  options.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  options.dataDir = args.Text("--data-dir").value_or("");
  options.seed = static_cast<std::uint64_t>(args.Integer("--seed", 0, 1LL << 62).value_or(0));
  const long long frames = args.Integer("--frames", 0, 100'000'000).value_or(600);
  const auto logPath = args.Text("--log");
  if (!args.Finish()) return Fail(args.error() + " (usage: inkfall-sim [--content DIR] [--data-dir DIR] [--seed N] "
                                                 "[--frames N] [--log FILE])");

  std::unique_ptr<app::LogFile> log;
  if (logPath) {
    log = std::make_unique<app::LogFile>(*logPath);
    if (!log->open()) return Fail("cannot write the log file '" + *logPath + "'");
  }

  game::GameSession session(options);
  if (!session.Boot()) return Fail(session.error());
  for (long long i = 0; i < frames; ++i) session.Frame(kFrame);

  nlohmann::json summary;
  game::DataManager* data = game::DataManager::Instance();
  summary["frames"] = frames;
  summary["progress_level"] = data ? data->LevelId() : 0;
  summary["gold"] = data ? data->Gold() : 0;
  session.Quit();
  std::cout << summary.dump() << std::endl;
  return 0;
}
