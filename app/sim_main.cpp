// inkfall-sim: the game without a window. Boots the scene, runs frames of 1/60 s on game time as fast as the
// machine allows, fed by scripted fingers or by the level's own solution, and ends with one JSON line that sums
// up the run.

#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/boards.h"
#include "app/common/command_line.h"
#include "app/common/log_file.h"
#include "app/common/solution_fingers.h"
#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "game/core/game_session.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kSettleFrameLimit = 60LL * 600;  // ten minutes of game time

constexpr const char* kUsage =
    "usage: inkfall-sim [--content DIR] [--data-dir DIR] [--seed N] [--level N] [--input FILE] [--solution] "
    "[--frames N | --until-settle] [--screen WxH] [--log FILE] [--race | --sketch]";

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-sim: %s\n", message.c_str());
  return 2;
}

bool ParseScreen(const std::string& text, glm::vec2& screen) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 16 || h < 16 || w > 16384 ||
      h > 16384)
    return false;
  screen = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine args(argc, argv);
  game::SessionOptions options;
  options.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  options.dataDir = args.Text("--data-dir").value_or("");
  options.seed = static_cast<std::uint64_t>(args.Integer("--seed", 0, 1LL << 62).value_or(0));
  if (auto level = args.Integer("--level", 1, 1'000'000)) options.level = static_cast<int>(*level);
  const auto inputPath = args.Text("--input");
  const bool solution = args.Flag("--solution");
  const auto frames = args.Integer("--frames", 0, 100'000'000);
  const bool untilSettle = args.Flag("--until-settle");
  const auto screenText = args.Text("--screen");
  const auto logPath = args.Text("--log");
  app::Board board = app::Board::Levels;
  std::string boardError;
  if (!app::TakeBoard(args, options, board, boardError)) return Fail(boardError);
  if (!args.Finish()) return Fail(args.error() + " (" + kUsage + ")");
  if (screenText && !ParseScreen(*screenText, options.screen))
    return Fail("--screen takes WIDTHxHEIGHT in pixels, such as 1080x1920, not '" + *screenText + "'");
  if (inputPath && solution) return Fail("--input and --solution both drive the finger; give one");
  if (solution && board != app::Board::Levels) return Fail("--solution plays a level; the boards take --input");
  if (untilSettle && board == app::Board::Sketch) return Fail("the practice board never settles; give --frames");
  if (frames && untilSettle) return Fail("--frames and --until-settle both say when to stop; give one");

  std::unique_ptr<app::LogFile> log;
  if (logPath) {
    log = std::make_unique<app::LogFile>(*logPath);
    if (!log->open()) return Fail("cannot write the log file '" + *logPath + "'");
  }

  std::shared_ptr<engine::FingerSource> fingers;
  if (inputPath) {
    auto script = engine::ScriptedFingers::Load(*inputPath);
    if (!script.script) return Fail(script.error);
    if (!screenText) options.screen = glm::vec2(script.script->screen());
    fingers = std::move(script.script);
  }

  game::GameSession session(options);
  if (!session.Boot()) return Fail(session.error());
  if (solution) {
    const int levelNumber = options.level.value_or(game::DataManager::Instance()->LevelId());
    const auto file = options.contentRoot / "Maps" / ("level" + std::to_string(levelNumber) + ".json");
    std::string error;
    auto strokes = app::ReadSolution(file, error);
    if (!strokes) return Fail(error);
    fingers = std::make_shared<app::SolutionFingers>(session.world(), std::move(*strokes), options.screen);
  }
  if (fingers) session.world().services().Get<engine::FingerInput>()->SetSource(fingers);

  const long long limit = frames.value_or(untilSettle ? kSettleFrameLimit : 600);
  long long ran = 0;
  for (; ran < limit; ++ran) {
    session.Frame(kFrame);
    game::Game* controller = untilSettle ? game::Game::Instance() : nullptr;
    if (controller && controller->gameStatus == game::GameStatus::SETTLE) {
      ++ran;
      break;
    }
  }
  if (board != app::Board::Levels) {
    const nlohmann::json summary = app::BoardSummary(board, session.world(), ran);
    session.Quit();
    std::cout << summary.dump() << std::endl;
    return 0;
  }

  game::DataManager& data = *game::DataManager::Instance();
  game::Game& controller = *game::Game::Instance();
  const bool won = data.collectBallNum >= data.passBallNumber;
  const int stars = data.GetStar();
  nlohmann::json summary;
  summary["level"] = data.realityLevelId;
  summary["progress_level"] = data.LevelId();
  summary["status"] = game::ToString(controller.gameStatus);
  summary["won"] = controller.gameStatus == game::GameStatus::SETTLE && won;
  summary["collected"] = data.collectBallNum;
  summary["required"] = data.passBallNumber;
  summary["stars"] = stars;
  summary["gold"] = controller.gameStatus == game::GameStatus::SETTLE && won ? stars * data.collectBallNum : 0;
  summary["frames"] = ran;
  summary["balls_created"] = controller.ballsCreated();
  session.Quit();
  std::cout << summary.dump() << std::endl;
  return 0;
}
