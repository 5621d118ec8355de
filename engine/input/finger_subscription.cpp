/*
 * Ties one handler entry to the lifetime of one object. Moving nulls the source's entry, so just
 * one subscription ever removes it.
 */
#include "engine/input/finger_subscription.h"

#include <utility>

#include "engine/input/finger_handler_list.h"

namespace engine {

FingerSubscription::~FingerSubscription() { Unsubscribe(); }

FingerSubscription::FingerSubscription(FingerSubscription&& other) noexcept
    : list_(std::move(other.list_)), entry_(std::exchange(other.entry_, nullptr)) {}

FingerSubscription& FingerSubscription::operator=(FingerSubscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far before taking the other; the self-check keeps a
    // self-assignment from ending its own.
    Unsubscribe();
    list_ = std::move(other.list_);
    entry_ = std::exchange(other.entry_, nullptr);
  }
  return *this;
}

void FingerSubscription::Unsubscribe() {
  if (!entry_) return;
  // If the list is gone, so is the entry: the pointer is then dropped without being followed.
  if (const auto list = list_.lock()) list->Remove(entry_);
  entry_ = nullptr;
  list_.reset();
}

}  // namespace engine
