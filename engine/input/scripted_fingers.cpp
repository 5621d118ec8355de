/*
 * Holds a timed script of finger events and plays it against game time. The Add functions check
 * each event against its finger's Track and insert it by time into events_; Collect hands out
 * events from next_ onward as their time comes. Because next_ splits played from unplayed events,
 * adding is possible while the script runs.
 */
#include "engine/input/scripted_fingers.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/log.h"

namespace engine {
namespace {

// Far below any frame, far above the rounding of an hour of float frame deltas.
constexpr double kTolerance = 1e-4;

// Stream output drops trailing zeros: 1.5 reads "1.5", where std::to_string would give "1.500000".
std::string Seconds(double t) {
  std::ostringstream text;
  text << t;
  return text.str();
}

}  // namespace

bool ScriptedFingers::AddDown(double t, int finger, glm::vec2 position) {
  return AddOrLog(t, FingerEventType::Down, finger, position);
}
bool ScriptedFingers::AddMove(double t, int finger, glm::vec2 position) {
  return AddOrLog(t, FingerEventType::Move, finger, position);
}
bool ScriptedFingers::AddUp(double t, int finger, glm::vec2 position) {
  return AddOrLog(t, FingerEventType::Up, finger, position);
}

// Turns Add's reason into one log line and a bool, for events added from code.
bool ScriptedFingers::AddOrLog(double t, FingerEventType type, int finger, glm::vec2 position) {
  const std::string problem = Add({t, {type, finger, position}});
  if (problem.empty()) return true;
  LogError("input: cannot add finger " + std::to_string(finger) + "'s " + FingerEventTypeName(type) +
           " at t = " + Seconds(t) + ": " + problem);
  return false;
}

std::string ScriptedFingers::Add(const Entry& entry) {
  const FingerEvent& event = entry.event;
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(entry.t >= 0.0)) return "expected a time of 0 or more";
  if (event.finger < 0) return "expected a finger index of 0 or more";
  const std::string finger = "finger " + std::to_string(event.finger);
  // A finger seen for the first time gets a fresh Track, not down and with latest 0, so its first
  // event can have any allowed time but must be a down.
  Track& track = tracks_[event.finger];
  if (entry.t < track.latest)
    return "expected a time no earlier than " + finger + "'s previous event at t = " + Seconds(track.latest);
  const char* type = FingerEventTypeName(event.type);
  if (event.type == FingerEventType::Down && track.down)
    return finger + " is already down (since t = " + Seconds(track.downSince) + "); expected an up before this down";
  if (event.type != FingerEventType::Down && !track.down)
    return finger + " is not down; expected a down before this " + type;

  // The track changes only after all checks have passed, so a refused event leaves the finger's
  // state as it was.
  track.latest = entry.t;
  if (event.type == FingerEventType::Down) track.downSince = entry.t;
  track.down = event.type != FingerEventType::Up;
  // After every event of equal time, and never among those already played.
  auto at = std::upper_bound(events_.begin(), events_.end(), entry.t,
                             [](double t, const Entry& other) { return t < other.t; });
  // Inserting before next_ would push an event that has already played back to next_, and it would
  // play twice while the new one was skipped.
  at = std::max(at, events_.begin() + static_cast<std::ptrdiff_t>(next_));
  events_.insert(at, entry);
  return {};
}

// The first call fixes the time base: first polled at game time 12, an event at t = 0.5 is due at
// 12.5. After a long frame, all events that came due are handed out together, in order.
void ScriptedFingers::Collect(double gameTime, std::vector<FingerEvent>& out) {
  if (!firstFrame_) firstFrame_ = gameTime;
  elapsed_ = gameTime - *firstFrame_;
  while (next_ < events_.size() && events_[next_].t <= elapsed_ + kTolerance) out.push_back(events_[next_++].event);
}

}  // namespace engine
