#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// A resizable window with an OpenGL 3.3 core context, over SDL. One per program.
class Window {
 public:
  // Null, with `error` saying why (for example: no display), when no window can be had.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles window events; false once the player has asked to quit (close button or Esc).
  bool PumpEvents();
  void Present();
  // Drawable size in pixels (may differ from the window size on high-density screens).
  glm::ivec2 drawableSize() const;

  // Milliseconds since the window opened: for pacing frames only, never for game logic.
  double ElapsedMilliseconds() const;
  void SleepMilliseconds(double milliseconds) const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

}  // namespace engine
