#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/finger_source.h"

namespace engine {

// Fingers from a script of timed down / move / up events, for the simulator and tests. Times are seconds of
// game time counted from the first frame the script is polled in: t = 0 plays in that frame. An event plays in
// the first frame whose time reaches its t (within 0.1 ms, so that float frame deltas adding up with rounding
// do not push an event written for a frame boundary one frame late). Between events a touching finger stays
// where it is.
//
// Script files are JSON: {"screen": [width, height], "events": [{"t": 0.5, "finger": 0, "type": "down",
// "x": 540, "y": 960}, ...]}, with x and y in screen pixels (origin bottom-left). Events are played sorted by t,
// those of equal t in file order.
class ScriptedFingers final : public FingerSource {
 public:
  struct Entry {
    double t = 0.0;
    FingerEvent event;
  };
  // A script, or null with `error` naming the file, the place in it and what was expected there.
  struct Loaded {
    std::shared_ptr<ScriptedFingers> script;
    std::string error;
  };

  explicit ScriptedFingers(glm::ivec2 screen) : screen_(screen) {}

  // Each refusal is also logged as one "input: ..." line. `name` stands in for the path in messages.
  static Loaded Load(const std::filesystem::path& path);
  static Loaded FromJson(std::string_view text, std::string_view name = "finger script");

  // Adds one event; false, with one "input: ..." line, when it does not fit the script: a negative time or
  // finger index, a down for a finger already down, a move or up for a finger that is not down, or an event
  // earlier than the same finger's latest one (each finger's events are added in time order; different
  // fingers in any order). An event added for a time already played plays in the next frame.
  bool AddDown(double t, int finger, glm::vec2 position);
  bool AddMove(double t, int finger, glm::vec2 position);
  bool AddUp(double t, int finger, glm::vec2 position);

  // The screen size the script was written for, in pixels.
  glm::ivec2 screen() const { return screen_; }
  // All events, sorted by t; equal times keep the order they were added in.
  const std::vector<Entry>& events() const { return events_; }
  // Script time of the latest frame: seconds since its first frame (0 until it is first polled).
  double elapsed() const { return elapsed_; }
  // True once every event has played.
  bool finished() const { return next_ == events_.size(); }

  void Collect(double gameTime, std::vector<FingerEvent>& out) override;

 private:
  // Each finger's state after its latest event.
  struct Track {
    double latest = 0.0;
    double downSince = 0.0;
    bool down = false;
  };

  // Empty when added; otherwise why not, worded as what was expected.
  std::string Add(const Entry& entry);
  bool AddOrLog(double t, FingerEventType type, int finger, glm::vec2 position);

  glm::ivec2 screen_;
  std::vector<Entry> events_;
  std::unordered_map<int, Track> tracks_;
  std::size_t next_ = 0;              // first event not played yet
  std::optional<double> firstFrame_;  // game time of the first frame polled
  double elapsed_ = 0.0;
};

}  // namespace engine
