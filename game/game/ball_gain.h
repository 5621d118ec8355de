#pragma once
// What a course element that makes balls (a door) tells the controller, which must know whether the pass mark
// can still be reached without knowing the element.

namespace game {

class BallGain {
 public:
  virtual ~BallGain() = default;
  // Balls that an element adds to the balls passing it, whatever their number (an adding door), and how many
  // each passing ball may become (a multiplying door); 0 and 1 once it can give no more.
  virtual long long BallsAdded() const = 0;
  virtual long long BallsMultiplied() const = 0;
};

}  // namespace game
