#pragma once
// Routines: coroutines that wait on game time and resume from the frame loop.
//
//   Routine MyRoutine(...) { co_await WaitForSeconds{1.5f}; ...; co_await WaitForNextFrame{}; ... }
//
// A routine is started on a host (a component) through RoutineScheduler::Start; it runs at once up to its first
// wait. It belongs to the host: the scheduler drops it when the host's lifetime token expires, when the host asks
// (DropHostedBy, on deactivation) or when it is stopped through its handle, and a dropped routine never runs again.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to its new owner (the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
template <RoutineWait Kind>
struct WaitAwaiter {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait = Kind;
    handle.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once at least `seconds` of game time have passed (checked after the frame updates).
struct WaitForSeconds : detail::WaitAwaiter<RoutineWait::Seconds> {
  explicit WaitForSeconds(float s) { seconds = s; }
};
// Resumes in the next frame, after its frame updates.
struct WaitForNextFrame : detail::WaitAwaiter<RoutineWait::NextFrame> {};
// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitAwaiter<RoutineWait::EndOfFrame> {};

// Names one started routine. Empty handles and handles of ended routines are safe to stop.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Starts `routine` for `host` (its identity) whose lifetime is `hostAlive`; runs it up to its first wait.
  // `label` names the host in the log if the routine throws.
  RoutineHandle Start(const void* host, std::weak_ptr<const void> hostAlive, std::string label, Routine routine,
                      double now, long long frame);

  void Stop(RoutineHandle handle);
  void DropHostedBy(const void* host);
  void DropAll();

  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // Resumes routines waiting on time (wake time reached) or on the next frame (started in an earlier frame).
  void ResumeDue(double now, long long frame);
  void ResumeEndOfFrame(double now, long long frame);

 private:
  struct Entry {
    std::uint64_t id = 0;
    const void* host = nullptr;
    std::weak_ptr<const void> hostAlive;
    std::string label;
    Routine::Handle coroutine;
    double wakeAt = 0.0;
    long long waitFrame = 0;  // frame in which the current wait began
    bool running = false;
    bool dropped = false;
  };

  // Resumes one entry and records its next wait; returns false once it has ended or been dropped.
  bool Resume(Entry& entry, double now, long long frame);
  void Drop(Entry& entry);
  // Forgets dropped entries: after each frame pass, and between passes once they are half of all, so that starting
  // and stopping a routine cost the same however many others are waiting.
  void Sweep();
  void SweepIfHalfDropped();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::uint64_t, Entry*> byId_;
  std::unordered_map<const void*, std::vector<Entry*>> byHost_;
  std::size_t droppedSinceSweep_ = 0;
  bool resuming_ = false;  // inside a pass over entries_, which must not shrink under it
  std::uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
