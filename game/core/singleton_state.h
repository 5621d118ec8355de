#pragma once

#include <functional>

namespace game {

// The singletons' static state belongs to one run of the game. Each singleton class registers how to clear
// its state; a new run (a fresh world, as tests make one per case) clears them all before it boots.
class SingletonState {
 public:
  static void RegisterReset(void (*reset)());
  static void ResetAll();
};

}  // namespace game
