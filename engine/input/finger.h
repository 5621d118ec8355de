#pragma once

#include <functional>
#include <glm/vec2.hpp>

namespace engine {

// One finger on the screen as the game sees it in one frame. Screen space is pixels, origin bottom-left, y up.
struct Finger {
  int index = 0;  // stays the same from the finger's down to its up
  glm::vec2 screenPosition{0.0f};
  glm::vec2 screenDelta{0.0f};  // since the last frame; in the down frame, since it went down
  float age = 0.0f;             // seconds of game time since it went down
  bool isOverGui = false;       // over an interface element now, by the installed hit test
  bool startedOverGui = false;  // went down over the interface: the touch is the interface's for its whole life
  bool down = false;            // went down this frame
  bool up = false;              // lifted this frame
};

using FingerHandler = std::function<void(const Finger&)>;

enum class FingerEventType { Down, Move, Up };

// What a source saw of one finger: it touched, moved or lifted at `position` (screen pixels).
struct FingerEvent {
  FingerEventType type = FingerEventType::Move;
  int finger = 0;
  glm::vec2 position{0.0f};
};

const char* FingerEventTypeName(FingerEventType type);

}  // namespace engine
