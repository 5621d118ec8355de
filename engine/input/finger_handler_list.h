#pragma once
// Subscribers of one finger notification. Internal to engine/input.

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_subscription.h"

namespace engine {

struct FingerHandlerEntry {
  FingerHandler handler;
  bool live = true;
};

class FingerHandlerList : public std::enable_shared_from_this<FingerHandlerList> {
 public:
  explicit FingerHandlerList(const char* notification) : notification_(notification) {}

  FingerSubscription Add(FingerHandler handler);
  void Remove(FingerHandlerEntry* entry);
  // Calls every live handler with `finger`; what one throws is logged and the rest still run.
  void Dispatch(const Finger& finger);

 private:
  const char* notification_;  // for the log: "finger-down" and so on
  // Entries sit behind pointers so that a handler running while another is added is never moved.
  std::vector<std::unique_ptr<FingerHandlerEntry>> entries_;
  int dispatching_ = 0;
  bool removedDuringDispatch_ = false;
};

}  // namespace engine
