#pragma once
// A listener of the event bus and the payload it receives.

#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "game/core/ct_event_type.h"

namespace game {

// A listener: a handler bound to a receiver. Two listeners are equal when they have the same receiver and the
// same handler, so one built afresh from the two finds and removes the one registered earlier.
class CallBack {
 public:
  template <class Receiver>
  CallBack(Receiver* receiver, void (Receiver::*handler)(const EventArgs&));

  void operator()(const EventArgs& args) const { invoke_(args); }
  bool operator==(const CallBack& other) const;

 private:
  // Member-function pointers of any class fit here on the platforms we build for; checked at compile time.
  using HandlerKey = std::array<unsigned char, 2 * sizeof(void*)>;

  const void* receiver_;
  const std::type_info* receiverType_;
  HandlerKey handler_{};
  std::function<void(const EventArgs&)> invoke_;
};

template <class Receiver>
CallBack::CallBack(Receiver* receiver, void (Receiver::*handler)(const EventArgs&))
    : receiver_(receiver),
      receiverType_(&typeid(Receiver)),
      invoke_([receiver, handler](const EventArgs& args) { (receiver->*handler)(args); }) {
  static_assert(sizeof(handler) <= sizeof(HandlerKey), "handler pointer larger than expected");
  std::memcpy(handler_.data(), &handler, sizeof(handler));
}

inline bool CallBack::operator==(const CallBack& other) const {
  return receiver_ == other.receiver_ && *receiverType_ == *other.receiverType_ && handler_ == other.handler_;
}

}  // namespace game
