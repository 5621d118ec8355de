#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

// In a browser the canvas renders at the device's pixel ratio, but at most at these, so that a phone's 3× screen
// does not cost nine times the pixels of its CSS size.
inline constexpr double kMaxCanvasPixelRatio = 2.0;
inline constexpr double kMaxCanvasPixels = 1.6e6;
// The pixel size of a canvas of `cssSize` CSS pixels on a device of `devicePixelRatio`.
glm::ivec2 CanvasRenderSize(glm::dvec2 cssSize, double devicePixelRatio);

// A resizable window with an OpenGL 3.3 core context, over SDL; in a browser, the page's canvas with an OpenGL
// ES 3.0 (WebGL 2) context, which follows the page's size. One per program.
class Window {
 public:
  // Null, with `error` saying why (for example: no display), when no window can be had.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles window events; false once the player has asked to quit (close button or Esc; in a browser, only by
  // leaving the page).
  bool PumpEvents();
  void Present();
  // Called with every event PumpEvents takes, before the window checks it for quit.
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }
  // Called with the name of every key pressed ("F3", "A", "Space"), repeats left out.
  void SetKeyListener(std::function<void(const std::string& key)> listener) { keyListener_ = std::move(listener); }
  // Drawable size in pixels (may differ from the window size on high-density screens).
  glm::ivec2 drawableSize() const;
  // Window size in screen coordinates, the units of mouse events.
  glm::ivec2 size() const;

  // Milliseconds since the window opened: for pacing frames only, never for game logic.
  double ElapsedMilliseconds() const;
  void SleepMilliseconds(double milliseconds) const;
  // Puts text on the system clipboard (a level's share code); false when the system refuses it.
  bool SetClipboardText(const std::string& text) const;
  // What the system clipboard holds as text; empty when nothing.
  std::string ClipboardText() const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
  std::function<void(const SDL_Event&)> listener_;
  std::function<void(const std::string&)> keyListener_;
};

}  // namespace engine
