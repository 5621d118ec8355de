#pragma once
// One headless game for the game's tests: a session booted on its options, frames of the one frame length, a
// scripted finger that plays points of the course plane as a player's finger would, parts found by name and
// events counted.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "game/boot/game_session.h"
#include "game/core/course_plane.h"
#include "game/core/event_manager.h"
#include "tests/support/content_root.h"

namespace testing_support {

// The frame the simulator steps: every headless run uses it unless a test needs another.
inline constexpr float kFrame = engine::kReferenceFrame;

// One event's emissions and its last payload.
struct EventCount {
  int count = 0;
  game::EventArgs last;
  void On(const game::EventArgs& args) {
    ++count;
    last = args;
  }
};

class HeadlessGame : public ::testing::Test {
 protected:
  // Boots a fresh session on `options` (the shipped content when none is named), with the scripted finger in
  // place and no frame run yet.
  void Boot(game::SessionOptions options) {
    session.reset();  // one run at a time: the old one takes its platform and event bus with it
    counts_.clear();
    if (options.contentRoot.empty()) options.contentRoot = ContentRoot();
    screen_ = options.screen.value_or(engine::ui::kReferenceResolution);
    session = std::make_unique<game::GameSession>(std::move(options));
    ASSERT_TRUE(session->Boot()) << session->failure();
    fingers = std::make_shared<engine::ScriptedFingers>(glm::ivec2(screen_));
    session->world().services().Get<engine::FingerInput>()->SetSource(fingers);
  }

  void Frames(long long count, float delta = kFrame) {
    for (long long i = 0; i < count; ++i) session->Frame(delta);
  }
  // Whole frames of `delta` covering `seconds` of game time.
  void RunFor(double seconds, float delta = kFrame) { Frames(std::llround(seconds / delta), delta); }

  engine::World& world() { return session->world(); }

  // A point of the course plane as the live camera shows it on the screen.
  glm::vec2 Pixel(glm::vec2 course) {
    const glm::vec3 s =
        engine::Camera::Main(world())->WorldToScreenPoint({course, game::CoursePlaneZ(world())}, screen_);
    return {s.x, s.y};
  }
  // Finger events, each played in a frame of its own: at pixels, or at points of the course plane.
  void DownAtPixel(glm::vec2 pixel, int finger = 0) { Play(&engine::ScriptedFingers::AddDown, pixel, finger); }
  void MoveToPixel(glm::vec2 pixel, int finger = 0) { Play(&engine::ScriptedFingers::AddMove, pixel, finger); }
  void UpAtPixel(glm::vec2 pixel, int finger = 0) { Play(&engine::ScriptedFingers::AddUp, pixel, finger); }
  void Down(glm::vec2 course, int finger = 0) { DownAtPixel(Pixel(course), finger); }
  void MoveTo(glm::vec2 course, int finger = 0) { MoveToPixel(Pixel(course), finger); }
  void Up(glm::vec2 course, int finger = 0) { UpAtPixel(Pixel(course), finger); }

  // The first object of that name in the world.
  engine::SceneObject& Named(const std::string& name) {
    engine::SceneObject* found = world().Find(name);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }

  // Starts counting an event on first use; the counts outlive the session's event bus.
  EventCount& Count(game::CTEventType type) {
    auto [it, added] = counts_.try_emplace(type);
    if (added) game::EventManager::Instance()->On(type, game::CallBack(&it->second, &EventCount::On));
    return it->second;
  }

  std::map<game::CTEventType, EventCount> counts_;  // before the session: they outlive its event bus
  std::shared_ptr<engine::ScriptedFingers> fingers;
  std::unique_ptr<game::GameSession> session;

 private:
  void Play(bool (engine::ScriptedFingers::*add)(double, int, glm::vec2), glm::vec2 pixel, int finger) {
    ASSERT_TRUE(((*fingers).*add)(fingers->elapsed(), finger, pixel));
    session->Frame(kFrame);
  }

  glm::vec2 screen_ = engine::ui::kReferenceResolution;
};

}  // namespace testing_support
