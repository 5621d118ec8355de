#include "game/core/event_manager.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

namespace game {

void EventManager::Awake() {
  SceneSingleton::Awake();
  dicHandler.clear();
}

void EventManager::On(CTEventType type, const CallBack& listener) {
  auto& list = dicHandler[type];
  if (!list) list = std::make_shared<ListenerList>();
  list->push_back(listener);
}

void EventManager::Off(CTEventType type, const CallBack& listener) {
  auto it = dicHandler.find(type);
  if (it == dicHandler.end()) return;
  ListenerList& list = *it->second;
  auto found = std::find(list.begin(), list.end(), listener);
  if (found != list.end()) list.erase(found);
}

void EventManager::Off(CTEventType type) { dicHandler.erase(type); }

void EventManager::ClearAll() {
  engine::LogInfo("clear all listenter");
  dicHandler.clear();
}

void EventManager::Emit(CTEventType type, const EventArgs& args) {
  auto it = dicHandler.find(type);
  if (it == dicHandler.end()) {
    engine::LogInfo(std::string("Did not add ") + ToString(type) + " in EventManager!");
    return;
  }
  // The walk holds the list itself, so Off(type) during an emission does not pull it away mid-walk, and it
  // re-reads the length at every step, as listeners added or removed meanwhile expect.
  const std::shared_ptr<ListenerList> list = it->second;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const CallBack listener = (*list)[i];
    listener(args);
  }
}

}  // namespace game
