#pragma once
// Internal: a timeline of steps (tweens, nested sequences, callbacks) played as one animation.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/animation.h"

namespace engine::tween_detail {

class SequenceAnimation final : public Animation {
 public:
  // Refused with an error: easing the timeline would run it backwards through callbacks.
  void SetEase(Ease ease) override;

  void Append(std::shared_ptr<Animation> animation);
  void Join(std::shared_ptr<Animation> animation);
  void Insert(double atSeconds, std::shared_ptr<Animation> animation);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> callback);

 private:
  // Times are seconds from the start of a loop. A callback step has no animation and start == end.
  struct Step {
    double start;
    double end;
    std::shared_ptr<Animation> animation;
    std::function<void()> callback;
    bool done = false;  // in the current loop
  };

  double LoopDuration() const override { return duration_; }
  void PlayLoop(double position) override;
  void RewindContent() override;
  void KillContent() override;
  bool CanPlayBackward() const override { return false; }

  // Both log why they refuse.
  bool CanChange() const;
  bool CanPlace(const Animation* animation) const;
  void Place(double start, std::shared_ptr<Animation> animation);
  // The first step start or end after the playhead and before `limit`, or `limit`.
  double NextBoundary(double limit) const;
  void PlayStepsTo(double time);

  // Only grows while the sequence is being built; fixed once it starts, so playing may iterate it while game
  // code runs.
  std::vector<Step> steps_;
  double duration_ = 0.0;
  double lastStart_ = 0.0;  // where Join places
  double playhead_ = 0.0;   // within the current loop
};

}  // namespace engine::tween_detail
