#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/core/event_manager.h"
#include "game/core/singleton_state.h"

namespace game {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  EventManager* bus = nullptr;
  Listener* toAdd = nullptr;
  Listener* toRemove = nullptr;

  void Handle(const EventArgs& args) {
    log->push_back(name + ":" + std::to_string(args.size()));
    if (toAdd) bus->On(CTEventType::DRAW_PENCIL, CallBack(toAdd, &Listener::Handle));
    if (toRemove) bus->Off(CTEventType::DRAW_PENCIL, CallBack(toRemove, &Listener::Handle));
    toAdd = toRemove = nullptr;
  }
  void Other(const EventArgs&) { log->push_back(name + ":other"); }
};

// Clears the singletons before the world and bus members below are made.
struct FreshRun {
  FreshRun() { SingletonState::ResetAll(); }
};

class EventBus : public ::testing::Test {
 protected:
  FreshRun fresh;
  engine::World world;
  EventManager& bus = *EventManager::Instance();
  std::vector<std::string> log;
  Listener a{&log, "a", &bus}, b{&log, "b", &bus}, c{&log, "c", &bus};
};

TEST_F(EventBus, UnregisteredEventLogsOnceEachTimeUntilAListHasExisted) {
  engine::LogCapture capture;
  bus.Emit(CTEventType::STOP_COUNT_DOWN, {});
  bus.Emit(CTEventType::STOP_COUNT_DOWN, {});
  EXPECT_EQ(capture.Count("Did not add STOP_COUNT_DOWN in EventManager!"), 2);

  bus.On(CTEventType::STOP_COUNT_DOWN, CallBack(&a, &Listener::Handle));
  bus.Off(CTEventType::STOP_COUNT_DOWN, CallBack(&a, &Listener::Handle));
  capture.Clear();
  bus.Emit(CTEventType::STOP_COUNT_DOWN, {});  // the emptied list stays: silent
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_TRUE(log.empty());

  bus.Off(CTEventType::STOP_COUNT_DOWN);
  bus.Emit(CTEventType::STOP_COUNT_DOWN, {});
  EXPECT_EQ(capture.Count("Did not add STOP_COUNT_DOWN in EventManager!"), 1);
}

TEST_F(EventBus, ListenerEqualityAndDoubleRegistration) {
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&a, &Listener::Handle));
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&a, &Listener::Handle));
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&a, &Listener::Other));
  bus.Emit(CTEventType::DRAW_PENCIL, {1, true});
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "a:2", "a:other"}));

  // A listener built afresh from the same receiver and handler removes one of the two registrations; the same
  // handler on another receiver, or another handler on the same receiver, removes nothing.
  bus.Off(CTEventType::DRAW_PENCIL, CallBack(&b, &Listener::Handle));
  bus.Off(CTEventType::DRAW_PENCIL, CallBack(&a, &Listener::Handle));
  log.clear();
  bus.Emit(CTEventType::DRAW_PENCIL, {});
  EXPECT_EQ(log, (std::vector<std::string>{"a:0", "a:other"}));
}

TEST_F(EventBus, ReentrantEmissionSeesAddsAndSkipsAfterRemovals) {
  a.toAdd = &c;     // added during the walk: called in the same emission
  b.toRemove = &a;  // removing an earlier one shifts the list: the walk skips the one after b
  Listener d{&log, "d", &bus};
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&a, &Listener::Handle));
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&b, &Listener::Handle));
  bus.On(CTEventType::DRAW_PENCIL, CallBack(&d, &Listener::Handle));
  bus.Emit(CTEventType::DRAW_PENCIL, {});
  EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "c:0"}));
}

TEST_F(EventBus, ClearAllLogsAndForgetsEveryList) {
  bus.On(CTEventType::GAME_OVER, CallBack(&a, &Listener::Handle));
  engine::LogCapture capture;
  bus.ClearAll();
  bus.Emit(CTEventType::GAME_OVER, {1});
  EXPECT_EQ(capture.Count("clear all listenter"), 1);
  EXPECT_EQ(capture.Count("Did not add GAME_OVER in EventManager!"), 1);
  EXPECT_TRUE(log.empty());
}

TEST(EventCatalogue, NamesAndNumbers) {
  EXPECT_EQ(static_cast<int>(CTEventType::SHOW_WINDOW), 0);
  EXPECT_EQ(static_cast<int>(CTEventType::GAME_OVER), 8);
  EXPECT_EQ(static_cast<int>(CTEventType::PRESS_OR_RELEASE_SCREEN), 17);
  EXPECT_STREQ(ToString(CTEventType::HINT_NUMBER), "HINT_NUMBER");
}

}  // namespace
}  // namespace game
