// inkfall: the game in a window. Each frame advances game time by the real time the frame before took (at most
// 0.1 s), so the game keeps pace at any frame rate; the window paces frames to the target frame rate, and
// nothing in the game reads the clock. The random source is seeded from the clock unless --seed is given. For
// tests and pictures the finger can come from a script or from the level's own solution, frames can be fixed at
// 1/60 s of game time (--fixed-step), and the window can write a screenshot after a number of frames and quit.
// --show-fps (or F3) shows frame time and frame rate in a corner; --log-frames writes them for every frame.
// --layout writes where the interface's pieces are on the screen, and any that overlap, beside the screenshot.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/common/boards.h"
#include "app/common/clock_seed.h"
#include "app/common/error_screen.h"
#include "app/common/frame_clock.h"
#include "app/common/frame_overlay.h"
#include "app/common/interface_layout.h"
#include "app/common/level_run.h"
#include "app/common/local_day.h"
#include "app/common/log_file.h"
#include "app/common/made_levels.h"
#if !defined(__EMSCRIPTEN__)
#include "app/common/level_verdict.h"
#endif
#include "app/common/main_loop.h"
#include "app/common/switches.h"
#include "app/window_sound.h"
#include "engine/input/scripted_fingers.h"
#include "engine/platform/data_sync.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/window/data_folder.h"
#include "engine/window/sdl_finger_source.h"
#include "engine/window/sdl_haptics.h"
#include "engine/window/window.h"
#include "game/core/game_platform.h"
#include "game/editor/editor_screen.h"
#include "game/editor/my_levels.h"
#include "game/editor/play_test_bar.h"
#include "game/editor/share_code.h"
#include "game/ui/finished_screen.h"
#include "game/ui/pause_panel.h"

#if defined(__EMSCRIPTEN__)
#include <nlohmann/json.hpp>

#include "app/common/level_summary.h"
#include "app/web/web_bridge.h"
#include "game/game/data_manager.h"
#endif

namespace {

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "inkfall: %s\n", message.c_str());
  return code;
}

// The smallest text a phone's player reads comfortably, in CSS pixels of em height.
[[maybe_unused]] constexpr float kSmallestCssText = 12.0f;

// "TOP,BOTTOM": whole pixels from 0 to 1000.
bool ParseSafeArea(const std::string& text, engine::ui::Insets& insets) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  auto number = [](const std::string& part, float& out) {
    if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(part);
    out = static_cast<float>(value);
    return value <= 1000;
  };
  return number(text.substr(0, comma), insets.top) && number(text.substr(comma + 1), insets.bottom);
}

// The interface's pieces on the screen and what is wrong with them, as JSON.
bool WriteLayout(const std::string& path, engine::World& world, glm::vec2 screen) {
  std::ofstream out(path);
  out << app::DescribeLayout(app::ShownInterfacePieces(world),
                             app::LayoutRules{screen, game::GamePlatform::Of(world).safeInsets})
      << '\n';
  if (out) return true;
  std::fprintf(stderr, "inkfall: cannot write the layout '%s'\n", path.c_str());
  return false;
}

// Everything the frames use. It lives on the heap: in a browser, main returns before the first frame.
struct WindowGame {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::shared_ptr<engine::SdlFingerSource> mouse;
  std::unique_ptr<app::LevelRun> run;
  app::WindowSound::Speakers speakers{engine::Mixer(44100, 24), nullptr};  // outlives every run's sound
  std::unique_ptr<app::WindowSound> sound;
  game::PausePanel* pause = nullptr;  // on the world's interface, which lives as long as the run
  std::unique_ptr<app::FrameOverlay> overlay;
  app::FrameClock clock;
  std::chrono::steady_clock::time_point started;  // as main began
  std::ofstream frameLog;
  std::unique_ptr<app::LogFile> logFile;
  std::unique_ptr<engine::LogWatch> console;  // beside the log file: what the console still shows
  std::optional<long long> frames;
  std::optional<std::string> screenshot;
  std::optional<std::string> layoutPath;
  bool fixedStep = false;
  glm::ivec2 drawable{0};
  engine::ui::Insets safeArea;  // natively from --safe-area, standing in for a phone's notch and home bar
  long long frame = 0;
  int status = 0;
  std::string failure;                // why the level cannot be played; the course then stands still under the message
  std::string saveFailure;            // why progress of a run was not all kept: the exit says so, as the simulator's
  app::LevelRunOptions levelOptions;  // the levels as the command line asked for them; the boards start from it
  bool canQuit = true;
  std::optional<game::MadeLevel> tried;  // the level the editor holds while it is being played
  std::filesystem::path editFile;        // where the editor's SAVE writes; empty: the data folder's levels/
  std::filesystem::path playedFile;      // the made level played from MY LEVELS, whose best stars it keeps
  bool starsKept = false;
#if !defined(__EMSCRIPTEN__)
  std::unique_ptr<app::VerdictJob> verdict;  // the checker at work on the editor's proven level
#endif
  // The checker's verdict on the editor's level: started once it is proven, dropped when an edit unproves it.
  void FollowVerdict(game::EditorScreen& screen);
  // Plays `options` in place of the run before, with its own sound, pause panel and frame overlay; false when
  // the new run could not even start. A run that starts on broken content shows why.
  bool StartRun(const app::LevelRunOptions& options, bool withPause = true);
  // The editor on `level`, in a world of its own.
  bool StartEditor(game::MadeLevel level, const std::string& message = {});
  // A world for the editor's or MY LEVELS' screen: a camera, the made levels' progress, no game controller.
  bool StartScreenOfMadeLevels();
  // What the editor or the made level's EDIT button asked for.
  void HandleEditor();
  void SaveMadeLevel(game::EditorScreen& screen);
  void ShareMadeLevel(game::EditorScreen& screen);
  void ReturnToEditor();
  // MY LEVELS, and what it asked for.
  bool StartMyLevels(const std::string& message = {});
  void HandleMyLevels();
  void PlayMadeFile(const std::filesystem::path& file, const game::MadeLevel& level);
  // Takes in a pasted code and plays it; why it was refused, empty when it plays.
  std::string PlayCode(const std::string& code);
  std::filesystem::path MyLevelsFolder() const { return levelOptions.session.dataDir / "levels"; }
  // The race, the practice board or the levels, as the pause panel asked.
  bool SwitchBoard(const std::string& board);
  void EndRun();

  // One frame; false once the game is over (the player quit, the frame count is reached).
  bool Frame();
  // Broken content: the player gets the reason on the screen (and the exit code 3) rather than a dead course.
  void FailWith(const std::string& why) {
    failure = why;
    status = Fail(why, 3);
    app::ShowErrorScreen(run->session().world(), why);
  }

  ~WindowGame() { EndRun(); }
};

void WindowGame::EndRun() {
  if (!run) return;
  if (std::string why = run->result().saveError; !why.empty()) saveFailure = std::move(why);
  run->session().world().hooks().render = nullptr;
  run->session().Quit();
  overlay.reset();
  sound.reset();
  pause = nullptr;
  failure.clear();
  run.reset();
}

bool WindowGame::StartRun(const app::LevelRunOptions& options, bool withPause) {
  const bool fpsShown = overlay && overlay->visible();
  EndRun();
  run = std::make_unique<app::LevelRun>(options);
  const bool booted = run->Boot();
  if (!booted && !run->started()) return false;
  run->session().platform().localDay = app::LocalDay();
  engine::World& world = run->session().world();
  sound = std::make_unique<app::WindowSound>(world, options.session.contentRoot, speakers);
  if (withPause) pause = &game::PausePanel::Attach(world, canQuit);
  overlay = std::make_unique<app::FrameOverlay>(world);
  overlay->SetVisible(fpsShown);
  world.hooks().render = [this] { renderer->Draw(run->session().world(), drawable); };
  if (!booted) FailWith(run->result().error);
  return true;
}

bool WindowGame::SwitchBoard(const std::string& board) {
  if (board == "editor") {
    editFile = game::FreeLevelFile(MyLevelsFolder(), game::NewMadeLevel().name);
    return StartEditor(game::NewMadeLevel());
  }
  if (board == "my-levels") return StartMyLevels();
  app::LevelRunOptions options = levelOptions;
  if (board != "levels") {
    options.session.level.reset();
    options.solution = false;
    options.fingers = mouse;
    app::UseBoard(options, board == "race" ? app::Board::Race : app::Board::Sketch);
  }
  return StartRun(options);
}

// Made levels play with progress of their own, so a win there never moves the designed levels on.
std::filesystem::path MadeLevelsProgress(const std::filesystem::path& dataDir) {
  return dataDir.empty() ? dataDir : dataDir / "made";
}

bool WindowGame::StartScreenOfMadeLevels() {
  app::LevelRunOptions options = levelOptions;
  options.session.scene = "Scenes/Editor";
  options.session.level.reset();
  options.session.madeLevel.reset();
  options.solution = false;
  options.fingers = levelOptions.fingers ? levelOptions.fingers : mouse;
  options.session.physics = {};
  options.session.dataDir = MadeLevelsProgress(levelOptions.session.dataDir);
  return StartRun(options, false);
}

bool WindowGame::StartEditor(game::MadeLevel level, const std::string& message) {
#if !defined(__EMSCRIPTEN__)
  verdict.reset();  // the level may have changed while it was played
#endif
  if (!StartScreenOfMadeLevels()) return false;
  game::EditorScreen& screen = game::EditorScreen::Attach(run->session().world(), std::move(level));
  if (!message.empty()) screen.ShowMessage(message);
  tried.reset();
  return true;
}

void WindowGame::SaveMadeLevel(game::EditorScreen& screen) {
  // A new level takes a file of its own among the player's levels, and keeps it.
  if (editFile.empty()) editFile = game::FreeLevelFile(MyLevelsFolder(), screen.level().name);
  const std::filesystem::path file = editFile;
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // Written beside and moved over the old file: a full disk leaves the old level whole.
  const std::filesystem::path partial = file.string() + ".partial";
  std::ofstream(partial, std::ios::binary) << game::WriteMadeLevel(screen.level());
  std::error_code renamed;
  if (std::filesystem::file_size(partial, ignored) == 0 || (std::filesystem::rename(partial, file, renamed), renamed)) {
    std::filesystem::remove(partial, ignored);
    screen.ShowMessage("could not save to " + file.string());
    return;
  }
  engine::DataFolderChanged();
  screen.ShowMessage("saved to " + file.string());
}

void WindowGame::ShareMadeLevel(game::EditorScreen& screen) {
  // Only a level its own solution wins is shared: the code is proven before it is given.
  const app::AcceptedLevel accepted =
      app::AcceptLevel(levelOptions.session.contentRoot, game::WriteMadeLevel(screen.level()));
  if (!accepted.level) {
    screen.ShowMessage(accepted.refusal);
    return;
  }
  const std::string code = game::ShareCodeOf(*accepted.level);
  std::printf("%s\n", code.c_str());
  std::fflush(stdout);
#if defined(__EMSCRIPTEN__)
  app::web::ShareLink(code);
  screen.ShowMessage("the page's address is now the level's link (" + std::to_string(code.size()) + " characters)");
#else
  window->SetClipboardText(code);
  screen.ShowMessage("code copied (" + std::to_string(code.size()) + " characters): " + code.substr(0, 16) + "...");
#endif
}

void WindowGame::ReturnToEditor() {
  game::PlayTestBar* bar = game::PlayTestBar::Of(run->session().world());
  const bool won = run->settled() && run->result().won;
  game::MadeLevel level = *tried;
  const std::vector<game::SolutionStroke> strokes = bar ? bar->strokes() : std::vector<game::SolutionStroke>{};
  EndRun();
  std::string message;
  if (won) {
    level.solution = strokes;
    level.proven = true;
    // The strokes are kept as the solution player draws them: the level is proven once that replay wins too.
    const app::LevelResult proof = app::PlayMadeLevel(levelOptions.session.contentRoot, game::WriteMadeLevel(level));
    if (proof.won) {
      message = "proven: your strokes win it (" + std::to_string(proof.collected) + " of " +
                std::to_string(proof.required) + ")";
    } else {
      level.proven = false;
      level.solution.clear();
      message = "your win did not replay the same way; win it again";
    }
  }
  StartEditor(std::move(level), message);
}

bool WindowGame::StartMyLevels(const std::string& message) {
  if (!StartScreenOfMadeLevels()) return false;
  game::MyLevelsScreen& screen = game::MyLevelsScreen::Attach(run->session().world(), MyLevelsFolder());
  if (!message.empty()) screen.ShowMessage(message);
  playedFile.clear();
  return true;
}

void WindowGame::PlayMadeFile(const std::filesystem::path& file, const game::MadeLevel& level) {
  app::LevelRunOptions options = levelOptions;
  options.session.level.reset();
  // --solution plays a pasted code's own solution, for tests and pictures.
  if (!options.solution) options.fingers = levelOptions.fingers ? levelOptions.fingers : mouse;
  options.session.madeLevel = game::WriteMadeLevel(level);
  options.session.dataDir = MadeLevelsProgress(levelOptions.session.dataDir);
  if (!StartRun(options)) return;
  playedFile = file;
  starsKept = false;
}

std::string WindowGame::PlayCode(const std::string& code) {
  const app::AcceptedLevel accepted = app::AcceptShareCode(levelOptions.session.contentRoot, code);
  if (!accepted.level) return accepted.refusal;
  // Kept among the player's levels, so that it can be played again and edited.
  std::error_code ignored;
  std::filesystem::create_directories(MyLevelsFolder(), ignored);
  const std::filesystem::path file = game::FreeLevelFile(MyLevelsFolder(), accepted.level->name);
  std::ofstream(file, std::ios::binary) << accepted.text;
  engine::DataFolderChanged();
  PlayMadeFile(file, *accepted.level);
  return {};
}

void WindowGame::HandleMyLevels() {
  engine::World& world = run->session().world();
  // A made level played from MY LEVELS keeps its best stars in the made levels' own store.
  if (!playedFile.empty() && !starsKept && run->settled()) {
    starsKept = true;
    const app::LevelResult result = run->result();
    if (auto& store = run->session().platform().store;
        store && result.won && result.stars > store->GetInt(game::BestStarsKey(playedFile), 0))
      store->SetInt(game::BestStarsKey(playedFile), result.stars);
  }
  game::MyLevelsScreen* screen = game::MyLevelsScreen::Of(world);
  if (!screen) return;
  const game::MyLevelsRequest request = screen->TakeRequest();
  std::error_code ignored;
  auto readLevel = [&](const std::filesystem::path& file) -> std::optional<game::MadeLevel> {
    std::string problem;
    const auto text = engine::ReadInputFile(file, problem);
    game::MadeLevelRead read = text ? game::ReadMadeLevel(*text) : game::MadeLevelRead{{}, problem};
    if (!read.level) screen->ShowMessage(file.filename().string() + ": " + read.error);
    return std::move(read.level);
  };
  switch (request.action) {
    case game::MyLevelsAction::Play:
      if (auto level = readLevel(request.file)) PlayMadeFile(request.file, *level);
      break;
    case game::MyLevelsAction::Edit:
      if (auto level = readLevel(request.file)) {
        editFile = request.file;
        StartEditor(std::move(*level));
      }
      break;
    case game::MyLevelsAction::Copy:
      if (auto level = readLevel(request.file)) {
        level->name = level->name.substr(0, 34) + " copy";
        const std::filesystem::path copy = game::FreeLevelFile(MyLevelsFolder(), level->name);
        std::ofstream(copy, std::ios::binary) << game::WriteMadeLevel(*level);
        engine::DataFolderChanged();
        StartMyLevels("copied as " + copy.filename().string());
      }
      break;
    case game::MyLevelsAction::Delete:
      std::filesystem::remove(request.file, ignored);
      engine::DataFolderChanged();
      StartMyLevels("deleted " + request.file.filename().string());
      break;
    case game::MyLevelsAction::New: SwitchBoard("editor"); break;
    case game::MyLevelsAction::PlayCode: {
#if defined(__EMSCRIPTEN__)
      const std::string pasted = app::web::AskForCode();
#else
      const std::string pasted = window->ClipboardText();
#endif
      if (const std::string refusal = PlayCode(pasted); !refusal.empty()) screen->ShowMessage(refusal);
      break;
    }
    case game::MyLevelsAction::Back: SwitchBoard("levels"); break;
    case game::MyLevelsAction::None: break;
  }
}

void WindowGame::FollowVerdict(game::EditorScreen& screen) {
#if defined(__EMSCRIPTEN__)
  if (screen.level().proven) screen.ShowVerdict({"the checker's verdict is worked out in the desktop game"});
#elif !defined(INKFALL_LEVELCHECK)
  // A build without the level tools (INKFALL_TOOLS off) has no checker to ask.
  if (screen.level().proven) screen.ShowVerdict({"the checker's verdict needs a build with the level tools"});
#else
  if (!screen.level().proven) {
    if (verdict) screen.ShowVerdict({});
    verdict.reset();
    return;
  }
  if (!verdict) {
    // The worker reads the level from a file of its own, kept until the next verdict.
    const std::filesystem::path file = levelOptions.session.dataDir / "cache" / "verdict-level.json";
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << game::WriteMadeLevel(screen.level());
    verdict = std::make_unique<app::VerdictJob>(INKFALL_LEVELCHECK, levelOptions.session.contentRoot, file,
                                                static_cast<int>(screen.level().boards.size()));
    screen.ShowVerdict(app::DescribeVerdict(verdict->verdict(), false));
  }
  if (verdict->Poll()) screen.ShowVerdict(app::DescribeVerdict(verdict->verdict(), verdict->done()));
#endif
}

void WindowGame::HandleEditor() {
  engine::World& world = run->session().world();
  if (game::PlayTestBar* bar = game::PlayTestBar::Of(world); bar && bar->TakeEditRequest()) {
    ReturnToEditor();
    return;
  }
  game::EditorScreen* screen = game::EditorScreen::Of(world);
  if (!screen) return;
  FollowVerdict(*screen);
  switch (screen->TakeRequest()) {
    case game::EditorRequest::Play: {
      game::MadeLevel level = screen->level();
      app::LevelRunOptions options = levelOptions;
      options.session.level.reset();
      options.solution = false;
      options.fingers = levelOptions.fingers ? levelOptions.fingers : mouse;
      options.session.madeLevel = game::WriteMadeLevel(level);
      options.session.dataDir = MadeLevelsProgress(levelOptions.session.dataDir);
      if (StartRun(options)) {
        game::PlayTestBar::Attach(run->session().world());
        tried = std::move(level);
      }
      break;
    }
    case game::EditorRequest::Save: SaveMadeLevel(*screen); break;
    case game::EditorRequest::Share: ShareMadeLevel(*screen); break;
    case game::EditorRequest::Leave: SwitchBoard("levels"); break;
    case game::EditorRequest::None: break;
  }
}

bool WindowGame::Frame() {
  ++frame;
  mouse->SetScreen(window->size(), window->drawableSize());
  if (!window->PumpEvents() || (pause && pause->quitRequested())) return false;
  if (const std::string board = pause ? pause->TakeBoardRequest() : std::string();
      !board.empty() && !SwitchBoard(board)) {
    status = Fail(run->result().error, 3);
    return false;
  }
  HandleEditor();
  HandleMyLevels();
  game::GameSession& session = run->session();
  const double frameStart = window->ElapsedMilliseconds();
  drawable = window->drawableSize();
  session.platform().screenSize = glm::vec2(drawable);
#if defined(__EMSCRIPTEN__)
  session.platform().safeInsets = app::web::SafeInsets();
#else
  session.platform().safeInsets = safeArea;
#endif
  const float measured = clock.Tick(frameStart);
  const float delta = pause && pause->paused() ? 0.0f : fixedStep ? app::LevelRun::kFrame : measured;
  overlay->Show(clock);
  if (frameLog) frameLog << frame << ',' << clock.frameMilliseconds() << ',' << clock.fps() << ',' << delta << '\n';
  if (failure.empty()) {
    run->Frame(delta);
    if (run->failed()) FailWith(run->result().error);
  } else {
    session.Frame(0.0f);
  }
  if (frames && frame >= *frames) {
    if (screenshot && !renderer->SaveScreenshot(*screenshot, drawable)) status = 1;
    if (layoutPath && !WriteLayout(*layoutPath, session.world(), glm::vec2(drawable))) status = 1;
    return false;
  }
  window->Present();
  if (frame == 1 && frameLog) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    frameLog << "# first frame presented " << ms << " ms after start\n";
  }
  if (sound) sound->Poll();
  // A run with a frame count is for tests and pictures: as fast as the machine goes.
  const int fps = session.world().time().targetFrameRate;
  if (!frames && fps > 0) window->SleepMilliseconds(1000.0 / fps - (window->ElapsedMilliseconds() - frameStart));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
#if defined(SIGXFSZ)
  // A file-size limit must fail a write, which the store reports and rolls back, not kill the game mid-batch.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(__GLIBC__)
  // Software GL frees its per-frame memory every frame, and glibc would hand it back to the system each time:
  // thousands of page faults a frame, and frames up to twice as long.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  const app::Switches args(app::kWindow, argc, argv);
  if (args.help()) {
    std::printf("%s", app::HelpText(app::kWindow).c_str());
    return 0;
  }
  if (!args.ok()) return Fail(args.error(), 2);
  app::LevelRunOptions options;
  options.session.contentRoot = INKFALL_DEFAULT_CONTENT_DIR;
  options.session.dataDir = engine::UserDataFolder("inkfall");
  const auto seed = args.Unsigned("--seed");
  const app::Board board = app::ReadRunSwitches(args, options);
  const bool edit = args.Flag("--edit");
  const auto editFile = args.Text("--edit");
  const auto inputPath = args.Text("--input");
  const auto frames = args.Integer("--frames");
  const auto screenshot = args.Text("--screenshot");
  const auto screenSize = args.Size("--screen");
  const auto layoutPath = args.Text("--layout");
  const auto safeArea = args.Text("--safe-area");
  if (safeArea && !ParseSafeArea(*safeArea, options.session.safeInsets))
    return Fail("--safe-area takes TOP,BOTTOM in pixels, each from 0 to 1000: '" + *safeArea + "'", 2);
  const bool fixedStep = args.Flag("--fixed-step");
  const bool showFps = args.Flag("--show-fps");
  const auto frameLogPath = args.Text("--log-frames");
  const auto openScreen = args.Choice("--open");
  const auto logPath = args.Text("--log");
  const auto code = args.Text("--code");
  const bool verbose = args.Flag("--verbose");
  options.session.seed = seed ? *seed : app::ClockSeed();
  std::fprintf(stderr, "inkfall: seed %llu\n", static_cast<unsigned long long>(options.session.seed));
  auto game = std::make_shared<WindowGame>();
  game->started = started;
  // The console shows what a player must know, warnings and errors; the game's debug lines go to the log file,
  // or to the console too with --verbose.
  engine::SetLogThreshold(verbose || logPath ? engine::LogLevel::Debug : engine::LogLevel::Warning);
  if (logPath) {
    game->logFile = std::make_unique<app::LogFile>(*logPath);
    if (!game->logFile->open()) return Fail("cannot write the log file '" + *logPath + "'", 2);
    game->console = std::make_unique<engine::LogWatch>([verbose](engine::LogLevel level, std::string_view text) {
      if (verbose || level >= engine::LogLevel::Warning)
        std::fprintf(stderr, "[%s] %.*s\n", engine::LogLevelName(level), static_cast<int>(text.size()), text.data());
    });
  }
  game->frames = frames;
  game->screenshot = screenshot;
  game->layoutPath = layoutPath;
  game->fixedStep = fixedStep;
  game->safeArea = options.session.safeInsets;
  if (frameLogPath) {
    game->frameLog.open(*frameLogPath);
    if (!game->frameLog) return Fail("cannot write the frame log '" + *frameLogPath + "'", 2);
    game->frameLog << "frame,frame_ms,fps,game_delta_s\n";
  }

  glm::ivec2 windowSize(540, 960);
  std::shared_ptr<engine::ScriptedFingers> script;
  if (inputPath) {
    auto loaded = engine::ScriptedFingers::Load(*inputPath);
    if (!loaded.script) return Fail(loaded.error, 2);
    script = std::move(loaded.script);
    windowSize = script->screen();  // the script's pixels are the window's
  }

  std::string error;
  if (screenSize) windowSize = *screenSize;
  game->window = engine::Window::Open("Inkfall", windowSize.x, windowSize.y, error);
  if (!game->window) return Fail(error, 1);
  engine::Window& window = *game->window;
  const std::filesystem::path fontCache =
      options.session.dataDir.empty() ? std::filesystem::path() : options.session.dataDir / "cache";
  game->renderer = engine::Renderer::Create(options.session.contentRoot, error, fontCache);
  if (!game->renderer) return Fail(error, 1);

  options.session.screen = glm::vec2(window.drawableSize());
  game->mouse = std::make_shared<engine::SdlFingerSource>(window.size(), window.drawableSize());
  window.SetEventListener([mouse = game->mouse](const SDL_Event& event) { mouse->Handle(event); });
  if (script)
    options.fingers = script;
  else if (!options.solution)
    options.fingers = game->mouse;
#if defined(__ANDROID__)
  options.session.haptics = std::make_shared<engine::AndroidJavaHaptics>("com/tbw/vibrate/VibratorTool", "setVibrator");
#elif defined(__EMSCRIPTEN__)
  options.session.haptics = std::make_shared<engine::WebVibration>();
#else
  options.session.haptics = std::make_shared<engine::SdlRumble>();
#endif
#if defined(__EMSCRIPTEN__)
  game->canQuit = false;  // a page is left by the browser's own means
#endif
  // The boards are reached from the pause panel: each starts from the levels' options.
  game->levelOptions = options;
  if (board != app::Board::Levels) {
    game->levelOptions.session.scene = app::LevelRunOptions{}.session.scene;
    game->levelOptions.session.physics = app::LevelRunOptions{}.session.physics;
  }
  std::optional<game::MadeLevel> edited;
  if (edit) {
    edited = game::NewMadeLevel();
    if (editFile) {
      game->editFile = *editFile;
      std::error_code missing;
      if (std::filesystem::exists(*editFile, missing)) {
        std::string problem;
        const auto text = engine::ReadInputFile(*editFile, problem);
        game::MadeLevelRead read = text ? game::ReadMadeLevel(*text) : game::MadeLevelRead{{}, problem};
        if (!read.level) return Fail(*editFile + ": " + read.error, 2);
        edited = std::move(read.level);
      }
    }
  }
  if (edited ? !game->StartEditor(std::move(*edited)) : !game->StartRun(options))
    return Fail(game->run->result().error, 2);
  if (code) {
    // A code the game refuses is shown as its reason, over MY LEVELS.
    if (const std::string refusal = game->PlayCode(*code); !refusal.empty()) {
      std::fprintf(stderr, "inkfall: %s\n", refusal.c_str());
      game->StartMyLevels(refusal);
    }
  }
  game->overlay->SetVisible(showFps);
  if (openScreen && !game->pause) return Fail("--open shows a screen of the levels, not of the editor", 2);
  if (game->pause) {
    game::PausePanel& pause = *game->pause;
    // Screens that take a whole journey to reach, opened at once for a look at them.
    if (openScreen == "pause" || openScreen == "map" || openScreen == "shop" || openScreen == "daily") pause.Open();
    if (openScreen == "map") pause.OpenMap();
    if (openScreen == "shop") pause.OpenShop();
    if (openScreen == "daily") pause.OpenDaily();
    if (openScreen == "finished") game::ShowFinishedScreen(pause.object(), [] {});
  }
  window.SetKeyListener([game = game.get()](const std::string& key) {
    if (key == "F3" && game->overlay) game->overlay->SetVisible(!game->overlay->visible());
    if (key == "Escape" && game->pause) game->pause->Toggle();
  });

  game->drawable = window.drawableSize();
#if defined(__EMSCRIPTEN__)
  app::web::SetBackHandler([weak = std::weak_ptr<WindowGame>(game)] {
    if (auto live = weak.lock(); live && live->pause) live->pause->Toggle();
  });
  app::web::SetStateReader([weak = std::weak_ptr<WindowGame>(game)] {
    const auto game = weak.lock();
    if (!game) return std::string("{}");
    engine::World& world = game->run->session().world();
    nlohmann::json state = app::LevelSummary(game->run->result());
    state["settled"] = game->run->settled();
    state["paused"] = game->pause && game->pause->paused();
    if (const game::DataManager* data = game::DataManager::Instance()) state["ink"] = data->Pencil_Drawn_Len;
    state["layout"] = nlohmann::json::parse(
        app::DescribeLayout(app::ShownInterfacePieces(world),
                            app::LayoutRules{glm::vec2(game->drawable), game::GamePlatform::Of(world).safeInsets,
                                             kSmallestCssText * static_cast<float>(game->drawable.y) /
                                                 static_cast<float>(std::max(game->window->size().y, 1))}),
        nullptr, false);
    return state.dump();
  });
#endif
  app::RunMainLoop([game] { return game->Frame(); });
  game->EndRun();
  if (game->status == 0 && !game->saveFailure.empty()) game->status = Fail(game->saveFailure, 3);
  return game->status;
}
