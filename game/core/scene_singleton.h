#pragma once
// The one-instance base of every game service.

#include <mutex>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/i_singleton.h"
#include "game/core/scene_singleton_creator.h"
#include "game/core/singleton_state.h"

namespace game {

// A service component with exactly one instance, reached through Instance(). The instance marks its object to
// survive scene loads; a second instance destroys its own object when it is created. From the moment the
// application begins to quit, Instance() is empty and creates nothing.
template <class T>
class SceneSingleton : public engine::Component, public ISingleton {
 public:
  static T* Instance();
  static bool IsApplicationQuit() { return mOnApplicationQuit; }

  // Destroys the scene object that carries this component.
  void Dispose() { world().Destroy(object()); }
  void OnSingletonInit() override {}

 protected:
  // Derived services that have their own creation step call this first (Game calls it last, see there).
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  // False for a second instance, which is on its way out.
  bool IsTheInstance() const { return mInstance.get() == this; }

 private:
  static void ResetState();

  static inline engine::Ref<T> mInstance;
  static inline std::mutex mLock;
  static inline bool mOnApplicationQuit = false;
};

template <class T>
T* SceneSingleton<T>::Instance() {
  std::lock_guard lock(mLock);
  SingletonState::RegisterReset(&ResetState);
  if (!mInstance && !mOnApplicationQuit) mInstance = SceneSingletonCreator::CreateSceneSingleton<T>();
  return mInstance.get();
}

template <class T>
void SceneSingleton<T>::Awake() {
  SingletonState::RegisterReset(&ResetState);
  object().MarkPersistent();
  if (mInstance && mInstance.get() != this) {
    world().Destroy(object());
    return;
  }
  mInstance = static_cast<T*>(this);
}

template <class T>
void SceneSingleton<T>::OnDestroy() {
  if (mInstance.get() == this) mInstance.reset();
}

template <class T>
void SceneSingleton<T>::OnApplicationQuit() {
  mOnApplicationQuit = true;
  if (T* instance = mInstance.get()) {
    // Deferred: the other services on the same object must still hear that quitting has begun.
    instance->world().Destroy(instance->object());
    mInstance.reset();
  }
}

template <class T>
void SceneSingleton<T>::ResetState() {
  mInstance.reset();
  mOnApplicationQuit = false;
}

}  // namespace game
