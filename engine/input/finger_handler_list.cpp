/*
 * Keeps the subscribers of one notification and calls them in the order they were added. Add hands
 * out a subscription that later passes its entry to Remove. Dispatch counts its own nesting in
 * dispatching_; while that is above 0, Remove only clears the live flag, and the outermost
 * Dispatch frees the dead entries on its way out.
 */
#include "engine/input/finger_handler_list.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

FingerSubscription FingerHandlerList::Add(FingerHandler handler) {
  entries_.push_back(std::make_unique<FingerHandlerEntry>(FingerHandlerEntry{std::move(handler)}));
  // The list must be owned by a shared_ptr: without one weak_from_this() is empty and the
  // subscription could not reach it.
  return FingerSubscription(weak_from_this(), entries_.back().get());
}

void FingerHandlerList::Remove(FingerHandlerEntry* entry) {
  entry->live = false;
  // A handler may be unsubscribing itself: its entry is freed only once no dispatch is running.
  if (dispatching_ > 0) {
    removedDuringDispatch_ = true;
    return;
  }
  std::erase_if(entries_, [entry](const auto& held) { return held.get() == entry; });
}

void FingerHandlerList::Dispatch(const Finger& finger) {
  ++dispatching_;
  // Handlers added by a handler first hear the next notification.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up by index each time, because a handler that subscribes another can make entries_
    // reallocate.
    FingerHandlerEntry& entry = *entries_[i];
    if (!entry.live) continue;
    try {
      entry.handler(finger);
    } catch (const std::exception& e) {
      LogError(std::string("input: a ") + notification_ + " handler failed on finger " + std::to_string(finger.index) +
               ": " + e.what());
    } catch (...) {
      LogError(std::string("input: a ") + notification_ + " handler failed on finger " + std::to_string(finger.index) +
               ": a non-standard exception");
    }
  }
  if (--dispatching_ == 0 && removedDuringDispatch_) {
    removedDuringDispatch_ = false;
    std::erase_if(entries_, [](const auto& held) { return !held->live; });
  }
}

}  // namespace engine
