#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

// A class's own name without its namespaces ("game::Game" → "Game"), as singleton objects are named.
std::string ClassNameOf(const std::type_info& type);

class SceneSingletonCreator {
 public:
  // Finds an active T in the running world, or makes an object named after T carrying one; empty when no
  // world is running.
  template <class T>
  static T* CreateSceneSingleton();
};

template <class T>
T* SceneSingletonCreator::CreateSceneSingleton() {
  engine::World* world = engine::World::Current();
  if (!world || world->quitting()) return nullptr;
  T* instance = world->FindObjectOfType<T>();
  if (!instance) {
    engine::SceneObject& object = world->CreateObject(ClassNameOf(typeid(T)));
    object.hiddenFromSave = true;
    instance = &object.AddComponent<T>();
  }
  instance->OnSingletonInit();
  return instance;
}

}  // namespace game
