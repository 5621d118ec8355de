#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/finger_source.h"

union SDL_Event;

namespace engine {

// Fingers from the window: the left mouse button and each touch on a touch screen. Each new one takes the
// lowest index free at that moment, so the first of them is finger 0. Positions are pixels of the drawable,
// origin bottom-left, y up. The window hands it every event it pumps; the ones about fingers wait for the
// next poll. Losing the focus lifts every finger, since their ups may then never come.
class SdlFingerSource final : public FingerSource {
 public:
  // The window's size in screen coordinates (mouse events come in those) and its drawable size in pixels.
  SdlFingerSource(glm::ivec2 windowSize, glm::ivec2 drawableSize) { SetScreen(windowSize, drawableSize); }
  // Call when the window changes size; events take the sizes current when they are handled.
  void SetScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  void Handle(const SDL_Event& event);
  void Collect(double gameTime, std::vector<FingerEvent>& out) override;

 private:
  struct Contact {
    bool mouse = false;
    std::int64_t device = 0;  // touch device and finger ids as SDL gives them
    std::int64_t id = 0;
    int index = 0;
    glm::vec2 position{0.0f};
  };

  Contact* FindTouch(std::int64_t device, std::int64_t id);
  Contact* FindMouse();
  void Press(Contact contact);
  void Drag(Contact& contact, glm::vec2 position);
  void Release(const Contact& contact, glm::vec2 position);
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;

  glm::ivec2 windowSize_{1};
  glm::ivec2 drawableSize_{1};
  std::vector<Contact> contacts_;
  std::vector<FingerEvent> events_;
};

}  // namespace engine
