#pragma once

#include <memory>
#include <type_traits>

#include "engine/platform/dev_assert.h"

namespace engine {

// Every scene object and component owns a lifetime token; it expires the moment the target is destroyed.
using LifeToken = std::weak_ptr<const void>;

class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  LifeToken token() const { return life_; }
  bool destroyed() const { return !life_; }

 protected:
  // Ends every reference to this target; called once, when destruction takes effect.
  void ExpireToken() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_;
};

// A weak handle to a scene object or component: reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = target->token();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  // Only on a ref known to be live: test it (or get()) first where its target may be gone.
  T* operator->() const {
    INKFALL_ASSERT(get(), "Ref: -> on an empty ref (its target is gone or was never set)");
    return get();
  }
  T& operator*() const {
    INKFALL_ASSERT(get(), "Ref: * on an empty ref (its target is gone or was never set)");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  // Two refs are equal when they name the same live target, or are both empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  LifeToken token_;
};

}  // namespace engine
