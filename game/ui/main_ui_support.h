#pragma once
// What the parts of MainUI (main_ui*.cpp) share: reading payloads, fetching components, reaching the services.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/core/ct_event_type.h"
#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/game/data_manager.h"

namespace game::main_ui {

template <class T>
const char* ValueName();
template <>
inline const char* ValueName<bool>() {
  return "bool";
}
template <>
inline const char* ValueName<int>() {
  return "int";
}
template <>
inline const char* ValueName<glm::vec2>() {
  return "2D vector";
}
template <>
inline const char* ValueName<glm::vec3>() {
  return "3D vector";
}
template <>
inline const char* ValueName<std::string>() {
  return "text";
}

// Element `index` of an event's payload as a T; a payload too short or of another type is refused with an
// error, before the handler has done anything.
template <class T>
const T& Arg(const EventArgs& args, std::size_t index, CTEventType event) {
  if (index >= args.size())
    throw std::invalid_argument(std::string(ToString(event)) + ": the payload has no element " + std::to_string(index));
  const T* value = std::get_if<T>(&args[index]);
  if (!value)
    throw std::invalid_argument(std::string(ToString(event)) + ": payload element " + std::to_string(index) +
                                " is not a " + ValueName<T>());
  return *value;
}

template <class T>
T& NeedComponent(engine::SceneObject& object) {
  if (T* component = object.GetComponent<T>()) return *component;
  throw std::runtime_error("\"" + object.name() + "\" has no " + engine::ReadableTypeName(typeid(T)));
}

inline DataManager& Data() {
  if (DataManager* data = DataManager::Instance()) return *data;
  throw std::runtime_error("no game data");
}

// How many levels are played in order; beyond that count, play is random.
inline int ValidLevelCount() {
  const GameLaunch* launch = GameLaunch::Instance();
  return launch ? static_cast<int>(launch->ValidLevelIds.size()) : 0;
}

inline void Emit(CTEventType type, const EventArgs& args = {}) {
  if (EventManager* bus = EventManager::Instance()) bus->Emit(type, args);
}

}  // namespace game::main_ui
