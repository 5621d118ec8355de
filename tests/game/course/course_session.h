#pragma once
// The game booted on the small content of fixtures/content/course, for the controller and course element tests.
// Its scene holds the start-up object (valid levels 1 to 4), a rendering camera with a 50° lens, three virtual
// cameras listed out of name order, and the canvas; it has no interface layout, so no MainUI listens and the
// tests listen to the event bus themselves. Its levels are tiny courses:
//   level1  the defaults of Level, one exit tube at (0, 2) with nothing under it
//   level2  two sub-levels of 9 balls: an exit tube over an enter tube, then an exit tube over a goal box
//   level3  one of each course element, far apart: exit tube (0, 5) scaled 1.2, goal box (-4, 0) 2 × 2,
//           enter tube (4, 0), portal 4 at (0, -4) leading to 5 at (2, -6), portal 8 at (-3, -4) without an exit,
//           kill zone (8, 0)
//   level4  the bare minimum

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "engine/time/fixed_stepper.h"
#include "game/boot/game_session.h"
#include "game/core/event_manager.h"
#include "game/core/transform_extensions.h"
#include "game/course/ball.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "tests/support/headless_game.h"

namespace game::testing {

// Frames of one physics step each, so that a ball placed before a frame has met its triggers after it.
constexpr float kStep = engine::kFixedStep;

using testing_support::EventCount;

class CourseSession : public testing_support::HeadlessGame {
 protected:
  // Boots the scene without running a frame, so that a test can set progress before the first level load.
  void Boot(std::optional<int> level = std::nullopt, std::uint64_t seed = 7) {
    HeadlessGame::Boot(
        {.contentRoot = INKFALL_TEST_FIXTURES "/content/course", .seed = seed, .level = level, .analytics = analytics});
  }
  // Boots on `level` and runs the frames in which it loads and its objects start.
  void Load(int level, std::uint64_t seed = 7) {
    Boot(level, seed);
    Frame();
    Frame();
  }

  void Frame(float delta = kStep) { session->Frame(delta); }
  // Whole frames of `delta` covering `seconds` of game time.
  void Run(float seconds, float delta = kStep) {
    const int frames = static_cast<int>(std::lround(seconds / delta));
    for (int i = 0; i < frames; ++i) Frame(delta);
  }
  double Now() { return session->world().time().time; }

  Game& game() { return *Game::Instance(); }
  DataManager& data() { return *DataManager::Instance(); }

  // A ball taken from the controller and launched the way the game launches one.
  Ball& Launch(glm::vec3 at, glm::vec3 velocity = glm::vec3(0.0f), bool kinematic = false) {
    engine::SceneObject* object = game().CloneBall();
    if (!object) throw std::runtime_error("no ball template in the fixture content");
    Ball& ball = *object->GetComponent<Ball>();
    object->transform().SetPosition(at);
    ball.GetRigidbody()->isKinematic = kinematic;
    ball.GetRigidbody()->SetVelocity(velocity);
    ball.AddTrail();
    object->SetActive(true);
    return ball;
  }

  // An object of the loaded level, found by name.
  engine::SceneObject& Part(const std::string& name) {
    engine::Transform* found =
        game().level ? TransformExtensions::GetChildByName(&game().level->transform(), name) : nullptr;
    if (!found) throw std::runtime_error("no " + name + " in the level");
    return found->object();
  }
  template <class T>
  T& Part(const std::string& name) {
    return *Part(name).GetComponent<T>();
  }

  bool InPool(const engine::SceneObject& ball) {
    return std::count_if(game().pools.begin(), game().pools.end(),
                         [&](const engine::Ref<engine::SceneObject>& pooled) { return pooled.get() == &ball; }) == 1;
  }

  engine::LogCapture log;  // the fixture's missing interface layout is reported at every load; keep it quiet
  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
};

}  // namespace game::testing
