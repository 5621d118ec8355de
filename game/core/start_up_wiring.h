#pragma once
// What the start-up object adds and starts, given by the boot folder: core names none of the services above it.

#include <functional>

#include "engine/scene/scene_object.h"

namespace game {

// A service of the world, installed by the session before the scene loads. The start-up object calls it; without
// it (a world put together by hand) the start-up object adds nothing.
struct StartUpWiring {
  std::function<void(engine::SceneObject& launchObject)> addServices;  // in their fixed order, each awake at once
  std::function<void()> enterGameScene;                                // before the first frame
};

}  // namespace game
