#pragma once

#include <memory>

namespace engine {

class FingerHandlerList;
struct FingerHandlerEntry;

// Keeps one callback subscribed to a finger notification; destroying it, assigning over it or Unsubscribe()
// ends the subscription. Safe at any time: in the middle of a dispatch (the callback is not called again, not
// even for the rest of that dispatch) and after the finger input itself is gone.
class [[nodiscard]] FingerSubscription {
 public:
  FingerSubscription() = default;
  ~FingerSubscription();
  FingerSubscription(FingerSubscription&& other) noexcept;
  FingerSubscription& operator=(FingerSubscription&& other) noexcept;
  FingerSubscription(const FingerSubscription&) = delete;
  FingerSubscription& operator=(const FingerSubscription&) = delete;

  void Unsubscribe();
  // True while the callback can still be called: subscribed, and the finger input is alive.
  bool active() const { return entry_ != nullptr && !list_.expired(); }

 private:
  friend class FingerHandlerList;
  FingerSubscription(std::weak_ptr<FingerHandlerList> list, FingerHandlerEntry* entry)
      : list_(std::move(list)), entry_(entry) {}

  std::weak_ptr<FingerHandlerList> list_;
  FingerHandlerEntry* entry_ = nullptr;
};

}  // namespace engine
