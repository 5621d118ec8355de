#pragma once
// Owns and advances every tween and sequence of one world.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// Durations and delays are seconds of game time; nothing here reads a clock, time moves only through Advance.
//
// Anything created (between advances or from game code during one) first moves on the next Advance, so a
// tween started from a completion callback does not jump ahead within the frame that created it.
// Game code called from a tween may create, kill or query any tween, or call KillAll; removal is deferred until
// the advance is over. An exception it throws is logged ("tween: ...") and kills only the animation it came from.
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Moves from `from` to `to` over `duration` seconds, calling `setter` each advance with the current value.
  TweenHandle To(std::function<void(float)> setter, float from, float to, float duration);
  TweenHandle To(std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to, float duration);
  TweenHandle To(std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to, float duration);
  // Colours: r, g, b, a.
  TweenHandle To(std::function<void(glm::vec4)> setter, glm::vec4 from, glm::vec4 to, float duration);

  // As above, but the start value is read from `getter` when the tween starts (after its delay), so "from
  // wherever it is by then to here" works.
  TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  TweenHandle To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 to,
                 float duration);
  TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                 float duration);
  TweenHandle To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 to,
                 float duration);

  // An empty sequence; fill it before the next Advance.
  Sequence CreateSequence();

  // Moves every animation on by `seconds` (negative counts as 0). Refused with an error when called from game
  // code inside an advance.
  void Advance(float seconds);
  // Ends everything without completion actions.
  void KillAll();
  // Animations the runner drives that have not ended; a sequence counts once, with its steps.
  std::size_t ActiveCount() const;

 private:
  template <typename T>
  TweenHandle Add(std::shared_ptr<T> animation);

  // Invariant while advancing: `running_` is neither resized nor reordered (new animations wait in `incoming_`,
  // and ended or nested ones are swept out afterwards), so the advance loop can hold on to its entries.
  std::vector<std::shared_ptr<tween_detail::Animation>> running_;
  std::vector<std::shared_ptr<tween_detail::Animation>> incoming_;
  bool advancing_ = false;
};

}  // namespace engine
