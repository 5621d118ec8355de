/*
 * Turns SDL mouse, touch and focus events into finger events with small indices and bottom-left
 * pixel positions. Handle matches each event to an open contact, and Press, Drag and Release
 * update the contacts while queueing what happened. Collect hands the queue over in order of
 * arrival and empties it. A contact exists from its press to its release, and motion or lifts
 * without one are ignored.
 */
#include "engine/window/sdl_finger_source.h"

#include <SDL.h>

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

void SdlFingerSource::SetScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // A minimised window may report 0 × 0.
  windowSize_ = glm::max(windowSize, glm::ivec2(1));
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// Mouse coordinates name a window point from the top-left; its centre, in pixels from the bottom-left.
glm::vec2 SdlFingerSource::FromWindow(int x, int y) const {
  // SetScreen keeps both sizes at 1 or more, so this never divides by zero.
  const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
  // For a 400 by 800 window drawn at 800 by 1600 the scale is 2, and the top-left point (0, 0)
  // becomes (1, 1599).
  return {(static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(windowSize_.y - y) - 0.5f) * scale.y};
}

// Touch coordinates run from 0 to 1 across the window, from the top-left.
glm::vec2 SdlFingerSource::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(drawableSize_.x), (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

void SdlFingerSource::Handle(const SDL_Event& event) {
  switch (event.type) {
    // SDL also turns touches into mouse events and the mouse into touches; each counts once, as itself.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !FindMouse())
        Press({true, 0, 0, 0, FromWindow(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      // Motion with no button held finds no contact and queues nothing.
      if (Contact* mouse = FindMouse(); mouse && event.motion.which != SDL_TOUCH_MOUSEID)
        Drag(*mouse, FromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (const Contact* mouse = FindMouse();
          mouse && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        Release(*mouse, FromWindow(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && !FindTouch(event.tfinger.touchId, event.tfinger.fingerId))
        Press({false, event.tfinger.touchId, event.tfinger.fingerId, 0,
               FromNormalised(event.tfinger.x, event.tfinger.y)});
      break;
    case SDL_FINGERMOTION:
      // No check for mouse-made touches is needed here or on the lift: their press was refused, so
      // no contact matches.
      if (Contact* touch = FindTouch(event.tfinger.touchId, event.tfinger.fingerId))
        Drag(*touch, FromNormalised(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (const Contact* touch = FindTouch(event.tfinger.touchId, event.tfinger.fingerId))
        Release(*touch, FromNormalised(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_WINDOWEVENT:
      // Release removes the front contact, so the loop ends. An up that arrives later finds no
      // contact and does not lift the finger twice.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        while (!contacts_.empty()) Release(contacts_.front(), contacts_.front().position);
      }
      break;
    default: break;
  }
}

void SdlFingerSource::Collect(double /*gameTime*/, std::vector<FingerEvent>& out) {
  out.insert(out.end(), events_.begin(), events_.end());
  events_.clear();
}

// The pointer leads into contacts_ and holds only until a contact is added or removed.
SdlFingerSource::Contact* SdlFingerSource::FindTouch(std::int64_t device, std::int64_t id) {
  const auto it = std::find_if(contacts_.begin(), contacts_.end(),
                               [&](const Contact& c) { return !c.mouse && c.device == device && c.id == id; });
  return it == contacts_.end() ? nullptr : &*it;
}

SdlFingerSource::Contact* SdlFingerSource::FindMouse() {
  const auto it = std::find_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.mouse; });
  return it == contacts_.end() ? nullptr : &*it;
}

void SdlFingerSource::Press(Contact contact) {
  contact.index = 0;
  // Tries 0, 1, 2 and so on until no open contact has the index: with 0 and 2 held, the next
  // finger becomes 1.
  while (std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.index == contact.index; }))
    ++contact.index;
  events_.push_back({FingerEventType::Down, contact.index, contact.position});
  contacts_.push_back(contact);
}

void SdlFingerSource::Drag(Contact& contact, glm::vec2 position) {
  contact.position = position;
  events_.push_back({FingerEventType::Move, contact.index, position});
}

void SdlFingerSource::Release(const Contact& contact, glm::vec2 position) {
  // Queue first, erase second: contact refers to an element of contacts_, and its index must be
  // read before it goes.
  events_.push_back({FingerEventType::Up, contact.index, position});
  // Pointer subtraction gives the position in the vector, so contact must be an element of
  // contacts_ and not a copy.
  contacts_.erase(contacts_.begin() + (&contact - contacts_.data()));
}

}  // namespace engine
