#pragma once
// The finger a one-finger gesture follows: the first one down, until it lifts. Fingers that land meanwhile (a
// second finger, a palm) belong to no gesture and change nothing.

#include <optional>

#include "engine/input/finger.h"

namespace engine {

class FirstFinger {
 public:
  // On a down: true when `finger` is now the one followed, no other being down.
  bool Take(const Finger& finger) {
    if (index_) return false;
    index_ = finger.index;
    return true;
  }
  bool Follows(const Finger& finger) const { return index_ == finger.index; }
  bool following() const { return index_.has_value(); }
  // On an up: true when the followed finger lifted, which is then let go.
  bool Release(const Finger& finger) {
    if (!Follows(finger)) return false;
    index_.reset();
    return true;
  }
  void Reset() { index_.reset(); }

 private:
  std::optional<int> index_;
};

}  // namespace engine
