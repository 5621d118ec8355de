/*
 * Opens an SDL window with an OpenGL context and wraps its events, sizes, clock, clipboard and
 * frame pacing. Open acquires SDL, the window and the context in that order, and each failure
 * undoes what was already acquired, fills `error` and returns null. The caller then repeats
 * PumpEvents and Present, and the destructor releases everything. In a browser the page's canvas
 * sets the size, and FollowCanvas brings its pixels up to date at opening and after each pump.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace engine {

// Plain handles without a destructor: Open's failure paths and ~Window must release them by hand.
struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Uint64 start = 0;
};

namespace {

#if defined(__EMSCRIPTEN__)
// The page's canvas (app/web/index.html), which SDL draws into.
constexpr const char* kCanvas = "#canvas";
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL 2)";

// The canvas's CSS size is the window; its pixels follow at the capped pixel ratio.
void FollowCanvas() {
  double width = 0.0, height = 0.0;
  if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const glm::ivec2 pixels = CanvasRenderSize({width, height}, emscripten_get_device_pixel_ratio());
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
  // Setting a canvas's size clears it even when the numbers are the same, so only a real change is
  // written.
  if (current[0] != pixels.x || current[1] != pixels.y) emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
}
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

#if defined(__linux__) && !defined(__ANDROID__)
// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}
#endif

}  // namespace

glm::ivec2 CanvasRenderSize(glm::dvec2 cssSize, double devicePixelRatio) {
  // Written as a negation so that NaN sizes also end up here; it also keeps the division below
  // away from zero.
  if (!(cssSize.x >= 1.0 && cssSize.y >= 1.0)) return {1, 1};
  double ratio = std::clamp(devicePixelRatio, 1.0, kMaxCanvasPixelRatio);
  // The pixel count grows with the square of the ratio, hence the root: a page with four times
  // kMaxCanvasPixels in CSS area gets a ratio of at most 0.5.
  ratio = std::min(ratio, std::sqrt(kMaxCanvasPixels / (cssSize.x * cssSize.y)));
  return {std::max(1, static_cast<int>(std::lround(cssSize.x * ratio))),
          std::max(1, static_cast<int>(std::lround(cssSize.y * ratio)))};
}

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
#if defined(__linux__) && !defined(__ANDROID__)
  // A display that cannot be reached sends SDL on to the next driver, which may well draw nowhere.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver named through SDL_VIDEODRIVER is accepted whatever it is, so a run can ask for one
  // that draws nowhere.
  if (!Set("SDL_VIDEODRIVER") && driver != "x11" && driver != "wayland") {
    // Never null: with SDL_VIDEODRIVER unset, the check at the top has made sure that one of the
    // two is set.
    const char* display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    error = std::string("cannot open display '") + display + "'";
    SDL_Quit();
    return nullptr;
  }
#endif
#if defined(__EMSCRIPTEN__)
  // WebGL 2 is OpenGL ES 3.0; the canvas follows the page, at a pixel ratio of our own (FollowCanvas).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  auto handles = std::make_unique<Handles>();
  handles->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!handles->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    // The message is copied before the clean-up, whose own SDL calls could replace it.
    error = std::string("no ") + kContextName + " context: " + SDL_GetError();
    SDL_DestroyWindow(handles->window);
    SDL_Quit();
    return nullptr;
  }
#if defined(__EMSCRIPTEN__)
  FollowCanvas();  // the browser paces frames to the display; there is no swap interval to set
#else
  // Makes Present wait for the display's refresh. The result is not checked, so a driver that
  // refuses still leaves a usable window.
  SDL_GL_SetSwapInterval(1);
#endif
  handles->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

Window::~Window() {
  // The reverse of the order in Open: the context goes before its window, and SDL itself last.
  SDL_GL_DeleteContext(handles_->context);
  SDL_DestroyWindow(handles_->window);
  SDL_Quit();
}

bool Window::PumpEvents() {
  SDL_Event event;
  bool keepGoing = true;
  // A quit does not end the loop: events queued behind it still reach the listeners, and only this
  // call returns false for it.
  while (SDL_PollEvent(&event)) {
    if (listener_) listener_(event);
    // A key held down is reported once here, while `listener_` also sees the repeats.
    if (keyListener_ && event.type == SDL_KEYDOWN && !event.key.repeat)
      keyListener_(SDL_GetKeyName(event.key.keysym.sym));
    if (event.type == SDL_QUIT) keepGoing = false;
  }
#if defined(__EMSCRIPTEN__)
  FollowCanvas();
#endif
  return keepGoing;
}

void Window::Present() { SDL_GL_SwapWindow(handles_->window); }

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
#if defined(__EMSCRIPTEN__)
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
#else
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
#endif
  return {w, h};
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return {w, h};
}

double Window::ElapsedMilliseconds() const {
  // The ticks are subtracted as integers, which keeps short intervals exact however large the
  // counter is; 5,000,000 ticks at 1,000,000,000 per second give 5 ms.
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - handles_->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Window::SetClipboardText(const std::string& text) const { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string Window::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  // SDL hands over ownership of the buffer, so it is freed once copied.
  SDL_free(text);
  return copy;
}

void Window::SleepMilliseconds(double milliseconds) const {
#if defined(__EMSCRIPTEN__)
  (void)milliseconds;  // the browser paces frames: sleeping would only stall the page
#else
  // The fraction is cut off, so 2.9 sleeps for 2 ms; the test keeps negative values out of the
  // unsigned cast.
  if (milliseconds > 0.0) SDL_Delay(static_cast<Uint32>(milliseconds));
#endif
}

}  // namespace engine
