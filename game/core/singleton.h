#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/scene/component.h"
#include "game/core/i_singleton.h"

namespace game {

class SingletonCreator {
 public:
  // Makes a T through its non-public parameterless constructor (T befriends SingletonCreator). A T whose
  // parameterless constructor is public is refused with the error callers see; one with none at all, or that
  // does not befriend the creator, does not compile.
  template <class T>
  static T* CreateSingleton();
};

// The one instance of a plain (non-component) class, made on first use.
template <class T>
class Singleton : public ISingleton {
 public:
  static T* Instance();
  // Forgets (and frees) the instance; the next Instance() makes a new one.
  void Dispose();
  void OnSingletonInit() override {}

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> mInstance;
  static inline std::mutex mLock;
};

template <class T>
T* SingletonCreator::CreateSingleton() {
  if constexpr (std::is_default_constructible_v<T>) {
    throw std::logic_error("Non-Public Constructor() not found! in " + engine::ReadableTypeName(typeid(T)));
  } else {
    T* instance = new T();
    instance->OnSingletonInit();
    return instance;
  }
}

template <class T>
T* Singleton<T>::Instance() {
  std::lock_guard lock(mLock);
  if (!mInstance) mInstance.reset(SingletonCreator::CreateSingleton<T>());
  return mInstance.get();
}

template <class T>
void Singleton<T>::Dispose() {
  std::lock_guard lock(mLock);
  mInstance.reset();
}

}  // namespace game
