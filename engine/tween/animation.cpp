#include "engine/tween/animation.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace engine::tween_detail {
namespace {

template <typename Step>
void RunIsolated(Animation& animation, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    LogError(std::string("tween: exception from game code (") + error.what() + "); the tween was killed");
    animation.Kill();
  } catch (...) {
    LogError("tween: unknown exception from game code; the tween was killed");
    animation.Kill();
  }
}

}  // namespace

void Animation::SetDelay(double seconds) {
  if (TimingFixed()) {
    LogError("tween: SetDelay refused: timing is fixed once a tween starts or is placed in a sequence");
    return;
  }
  delay_ = std::max(0.0, seconds);
}

void Animation::SetLoops(int count, LoopType type) {
  if (TimingFixed()) {
    LogError("tween: SetLoops refused: timing is fixed once a tween starts or is placed in a sequence");
    return;
  }
  if (type == LoopType::Yoyo && !CanPlayBackward()) {
    LogError("tween: a sequence cannot play backwards; it loops with Restart instead of Yoyo");
    type = LoopType::Restart;
  }
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
}

void Animation::SetTarget(std::weak_ptr<const void> token) {
  target_ = std::move(token);
  hasTarget_ = true;
}

void Animation::Advance(double seconds) {
  RunIsolated(*this, [&] { Play(time_ + seconds, false); });
}

void Animation::Complete() {
  // Game code run by the jump to the end may ask for the same again; the jump under way already does it.
  if (completing_) return;
  completing_ = true;
  RunIsolated(*this, [&] {
    // A step whose sequence already played it to its end this loop has nothing left to complete.
    if (Running()) Play(time_, true);
  });
  Kill();
}

void Animation::Kill() {
  if (ended_) return;
  ended_ = true;
  KillContent();
}

void Animation::Rewind() {
  time_ = 0.0;
  loop_ = 0;
  started_ = false;
  runComplete_ = false;
  RewindContent();
}

bool Animation::Alive() {
  if (!Running()) return false;
  if (hasTarget_ && target_.expired()) {
    Kill();
    return false;
  }
  return true;
}

void Animation::Play(double time, bool finishAtLoopEnd) {
  if (!Alive()) return;
  time_ = time;
  if (!started_) {
    if (!finishAtLoopEnd && !Reached(time, delay_)) return;
    started_ = true;
    Start();
  }
  const double loopDuration = LoopDuration();
  // Asked before every loop: the game code the last one called may have killed this or destroyed its target.
  while (Alive()) {
    const double loopStart = delay_ + static_cast<double>(loop_) * loopDuration;
    if (!finishAtLoopEnd && !Reached(time, loopStart + loopDuration)) {
      PlayLoop(std::max(0.0, time - loopStart));
      return;
    }
    // The loop's end is shown before the next loop starts, so overshoot carries into it.
    PlayLoop(loopDuration);
    ++loop_;
    if (finishAtLoopEnd || (loops_ >= 0 && loop_ >= loops_)) {
      FinishRun(finishAtLoopEnd);
      return;
    }
    RewindContent();
    // An endless loop that takes no time would never catch up with the clock: one loop per step.
    if (loops_ < 0 && loopDuration < kTimeTolerance) return;
  }
}

void Animation::FinishRun(bool final) {
  if (!Alive()) return;
  runComplete_ = true;
  // Ended before the action runs, so that the action may kill, query or replace this animation freely.
  if (!nested_ || final) Kill();
  const std::function<void()> action = onComplete_;
  if (action) action();
}

}  // namespace engine::tween_detail
