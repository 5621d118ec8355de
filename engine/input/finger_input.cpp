/*
 * Turns a source's events into per-finger state once per frame and tells the subscribers. Poll
 * drops the fingers that lifted last frame, clears the per-frame fields, runs held-back events and
 * then the source's new ones through Apply, tests the fingers against the interface, and only then
 * dispatches. Apply keeps fingers_ sorted by index and puts what must wait in waiting_, which the
 * next Poll takes first.
 */
#include "engine/input/finger_input.h"

#include <algorithm>
#include <utility>

#include "engine/input/finger_handler_list.h"
#include "engine/scene/world.h"

namespace engine {

FingerInput::FingerInput()
    : downHandlers_(std::make_shared<FingerHandlerList>("finger-down")),
      updateHandlers_(std::make_shared<FingerHandlerList>("finger-update")),
      upHandlers_(std::make_shared<FingerHandlerList>("finger-up")) {}

FingerInput::~FingerInput() = default;

FingerInput& FingerInput::Install(World& world) {
  FingerInput& input = world.services().Emplace<FingerInput>();
  // Each poll looks the service up afresh, so the hook does nothing once the input is gone instead
  // of using a dangling reference.
  world.hooks().pollInput = [&world] {
    if (FingerInput* installed = world.services().Get<FingerInput>()) installed->Poll(world.time().time);
  };
  return input;
}

void FingerInput::SetSource(std::shared_ptr<FingerSource> source) {
  // Nothing will ever lift the old source's fingers, and what it had held back is no longer wanted.
  waiting_.clear();
  // These lifts run before the new source's events in the next Poll, so a new down with the same
  // index finds the finger up and waits one frame more. Fingers already up are skipped because
  // that Poll drops them anyway.
  for (const Finger& finger : fingers_) {
    if (!finger.up) waiting_.push_back({FingerEventType::Up, finger.index, finger.screenPosition});
  }
  source_ = std::move(source);
}

void FingerInput::SetGuiHitTest(std::function<bool(glm::vec2)> hitTest) { hitTest_ = std::move(hitTest); }

FingerSubscription FingerInput::OnFingerDown(FingerHandler handler) { return downHandlers_->Add(std::move(handler)); }
FingerSubscription FingerInput::OnFingerUpdate(FingerHandler handler) {
  return updateHandlers_->Add(std::move(handler));
}
FingerSubscription FingerInput::OnFingerUp(FingerHandler handler) { return upHandlers_->Add(std::move(handler)); }

void FingerInput::Poll(double gameTime) {
  const float elapsed = static_cast<float>(gameTime - lastPoll_);
  lastPoll_ = gameTime;
  std::erase_if(fingers_, [](const Finger& finger) { return finger.up; });
  for (Finger& finger : fingers_) {
    finger.down = false;
    finger.screenDelta = glm::vec2(0.0f);
    // Ageing comes before the events, so a finger that goes down in this frame starts at 0; polled
    // at 1.00 and again at 1.25, it is then 0.25 old.
    finger.age += elapsed;
  }

  std::vector<FingerEvent> events;
  // Swapping leaves waiting_ empty, so Apply can hold events back without changing the list being
  // walked.
  events.swap(waiting_);
  if (source_) source_->Collect(gameTime, events);
  for (const FingerEvent& event : events) Apply(event);

  // Finished for all fingers before the first dispatch, so a handler that reads fingers() sees the
  // whole frame's state.
  for (Finger& finger : fingers_) {
    finger.isOverGui = hitTest_ && hitTest_(finger.screenPosition);
    if (finger.down) finger.startedOverGui = finger.isOverGui;
  }
  for (const Finger& finger : fingers_) {
    if (finger.down) downHandlers_->Dispatch(finger);
  }
  for (const Finger& finger : fingers_) updateHandlers_->Dispatch(finger);
  for (const Finger& finger : fingers_) {
    if (finger.up) upHandlers_->Dispatch(finger);
  }
}

void FingerInput::Apply(const FingerEvent& event) {
  Finger* finger = Find(event.finger);
  // Once a finger is up, its later events all wait, in order: of an up, down and move in one
  // frame, the down and move play in the next.
  if (finger && finger->up) {
    waiting_.push_back(event);
    return;
  }
  if (!finger) {
    // Only a down starts a touch; a move or up of a finger that is not down has nothing to move or lift.
    if (event.type != FingerEventType::Down) return;
    Finger touched;
    touched.index = event.finger;
    touched.screenPosition = event.position;
    touched.down = true;
    const auto at =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& other) { return other.index > event.finger; });
    fingers_.insert(at, touched);
    return;
  }
  // A down for a finger that is already touching means its source missed the up: it goes on touching.
  finger->screenDelta += event.position - finger->screenPosition;
  // Replaced only after the delta was taken from it. Moves add up over a frame: x going from 100
  // to 110 to 125 leaves a delta of 25.
  finger->screenPosition = event.position;
  if (event.type == FingerEventType::Up) finger->up = true;
}

Finger* FingerInput::Find(int index) {
  const auto it = std::find_if(fingers_.begin(), fingers_.end(), [index](const Finger& f) { return f.index == index; });
  return it == fingers_.end() ? nullptr : &*it;
}

}  // namespace engine
