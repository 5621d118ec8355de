// inkfall: the game in a window. Frames advance game time by 1/60 s each; the window paces them to the target
// frame rate, and nothing in the game reads the clock.

#include <GL/gl.h>

#include <cstdio>

#include "app/common/command_line.h"
#include "engine/input/finger_input.h"
#include "engine/input/sdl_finger_source.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "game/core/game_session.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

int main(int argc, char** argv) {
  app::CommandLine args(argc, argv);
  game::SessionOptions options;
  options.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  options.dataDir = args.Text("--data-dir").value_or(engine::UserDataFolder("inkfall").string());
  if (!args.Finish()) {
    std::fprintf(stderr, "inkfall: %s (usage: inkfall [--content DIR] [--data-dir DIR])\n", args.error().c_str());
    return 2;
  }

  std::string error;
  auto window = engine::Window::Open("Inkfall", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "inkfall: %s\n", error.c_str());
    return 1;
  }

  options.screen = glm::vec2(window->drawableSize());
  game::GameSession session(options);
  auto fingers = std::make_shared<engine::SdlFingerSource>(window->size(), window->drawableSize());
  window->SetEventListener([&fingers](const SDL_Event& event) { fingers->Handle(event); });
  engine::FingerInput::Of(session.world())->SetSource(fingers);
  if (!session.Boot()) {
    std::fprintf(stderr, "inkfall: %s\n", session.error().c_str());
    return 1;
  }
  for (;;) {
    fingers->SetScreen(window->size(), window->drawableSize());
    if (!window->PumpEvents()) break;
    const double frameStart = window->ElapsedMilliseconds();
    const glm::ivec2 size = window->drawableSize();
    session.platform().screenSize = glm::vec2(size);
    session.Frame(kFrame);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.53f, 0.81f, 0.98f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Present();
    const int fps = session.world().time().targetFrameRate;
    if (fps > 0) window->SleepMilliseconds(1000.0 / fps - (window->ElapsedMilliseconds() - frameStart));
  }
  session.Quit();
  return 0;
}
