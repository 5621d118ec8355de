#pragma once
// Why a run cannot be played, kept as a value.

#include <string>

#include "engine/scene/world.h"

namespace game {

// The first reason of the run: a refused content file (its file, place and what was expected) or a level that
// does not exist. A service of the world, given by the session; the content loader and the game controller
// write it, the simulator, the window and the tools read it. The log only reports it.
struct GameFailure {
  std::string first;

  // Keeps `why` unless a reason is kept already; does nothing in a world without the service.
  static void Record(engine::World& world, std::string why) {
    if (GameFailure* failure = world.services().Get<GameFailure>(); failure && failure->first.empty())
      failure->first = std::move(why);
  }
};

}  // namespace game
