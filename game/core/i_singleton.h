#pragma once

namespace game {

// Called once on an instance that a singleton creator has just found or made.
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() = 0;
};

}  // namespace game
