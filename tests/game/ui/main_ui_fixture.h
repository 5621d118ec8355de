#pragma once
// Shared by the interface tests: the game booted on fixture content, whose first frame loads the fixture layout
// "GUI/main_ui" under "Canvas" (there is no level asset, so the level part of the load stops early), and
// helpers to reach the layout's objects and to drive frames and events.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/log.h"
#include "engine/ui/ui.h"
#include "game/boot/game_session.h"
#include "game/core/event_manager.h"
#include "game/core/transform_extensions.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/main_ui.h"
#include "tests/support/headless_game.h"

namespace game::testing {

using testing_support::kFrame;

class MainUITest : public testing_support::HeadlessGame {
 protected:
  MainUITest() {
    Boot({.contentRoot = INKFALL_TEST_FIXTURES "/content", .analytics = analytics, .haptics = haptics});
    booted = session && !HasFatalFailure();
    engine::SceneObject* canvas = booted ? world().Find("Canvas") : nullptr;
    if (canvas && !canvas->GetComponent<engine::ui::Canvas>()) canvas->AddComponent<engine::ui::Canvas>();
  }

  // The first frame: the start-up object enters the first level, which brings the interface; the second: the
  // interface starts.
  void Start() {
    ASSERT_TRUE(booted);
    Frames(2);
    ASSERT_NE(ui(), nullptr);
  }

  MainUI* ui() { return world().FindObjectOfType<MainUI>(); }
  Game& game() { return *Game::Instance(); }
  DataManager& data() { return *DataManager::Instance(); }
  EventManager& bus() { return *EventManager::Instance(); }

  void Emit(CTEventType type, const EventArgs& args = {}) { bus().Emit(type, args); }
  // Whole frames covering `seconds` of game time.
  void Run(float seconds) { RunFor(seconds); }

  engine::SceneObject& Child(const std::string& name) {
    engine::Transform* found = TransformExtensions::GetChildByName(&ui()->transform(), name);
    if (!found) throw std::runtime_error("no " + name + " in the interface");
    return found->object();
  }
  engine::ui::Image& ImageOf(const std::string& name) { return *Child(name).GetComponent<engine::ui::Image>(); }
  engine::ui::Text& TextOf(const std::string& name) { return *Child(name).GetComponent<engine::ui::Text>(); }
  engine::ui::Button& ButtonOf(const std::string& name) { return *Child(name).GetComponent<engine::ui::Button>(); }
  std::string SpriteOf(const std::string& name) { return ImageOf(name).sprite.name; }

  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  bool booted = false;
};

}  // namespace game::testing
