#include "engine/window/window.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Uint64 start = 0;
};

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display server SDL falls back to drivers that draw nowhere the player can see.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  auto handles = std::make_unique<Handles>();
  handles->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!handles->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(handles->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  handles->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

Window::~Window() {
  SDL_GL_DeleteContext(handles_->context);
  SDL_DestroyWindow(handles_->window);
  SDL_Quit();
}

bool Window::PumpEvents() {
  SDL_Event event;
  bool keepGoing = true;
  while (SDL_PollEvent(&event)) {
    if (listener_) listener_(event);
    if (keyListener_ && event.type == SDL_KEYDOWN && !event.key.repeat) keyListener_(SDL_GetKeyName(event.key.keysym.sym));
    if (event.type == SDL_QUIT) keepGoing = false;
  }
  return keepGoing;
}

void Window::Present() { SDL_GL_SwapWindow(handles_->window); }

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return {w, h};
}

double Window::ElapsedMilliseconds() const {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - handles_->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepMilliseconds(double milliseconds) const {
  if (milliseconds > 0.0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace engine
