/*
 * Keeps started coroutines and resumes those whose wait is over. Each entry lives on the heap in
 * entries_, while byId_ and byHost_ hold raw pointers to it for stopping by handle or by host.
 * Ending is split in two: Drop marks an entry and frees its coroutine unless that is running, and
 * Sweep later removes it from all three containers. Sweep does nothing while a routine or a pass
 * is on the stack, so routines may start and stop others as they run.
 */
#include "engine/time/routine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/platform/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// After Release the handle is null, so a routine handed to the scheduler is not destroyed here.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Entries hold raw coroutine handles, which free nothing when they go away, so the frames must be
// destroyed explicitly.
RoutineScheduler::~RoutineScheduler() { DropAll(); }

RoutineHandle RoutineScheduler::Start(const void* host, std::weak_ptr<const void> hostAlive, std::string label,
                                      Routine routine, double now, long long frame) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->host = host;
  entry->hostAlive = std::move(hostAlive);
  entry->label = std::move(label);
  entry->coroutine = routine.Release();
  // An empty Routine, such as one moved from, is refused before it is registered anywhere and
  // yields an empty handle.
  if (!entry->coroutine) return {};
  // This reference outlasts a reallocation of entries_, which the first stretch can cause by
  // starting more routines.
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  byId_.emplace(started.id, &started);
  byHost_[started.host].push_back(&started);
  // Copied out first, because the sweep below may free the entry if the routine has already ended.
  const RoutineHandle handle(started.id);
  // The first stretch runs now, as the caller expects of a routine it has just started.
  Resume(started, now, frame);
  SweepIfHalfDropped();
  return handle;
}

bool RoutineScheduler::Resume(Entry& entry, double now, long long frame) {
  if (entry.dropped) return false;
  if (entry.hostAlive.expired()) {
    Drop(entry);
    return false;
  }
  auto& promise = entry.coroutine.promise();
  // With None set, a pass begun from inside this routine skips it instead of resuming a coroutine
  // that is already running. The next co_await sets the new wait.
  promise.wait = RoutineWait::None;
  entry.running = true;
  ++resumeDepth_;
  entry.coroutine.resume();
  --resumeDepth_;
  entry.running = false;
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      LogError("routine: " + entry.label + " threw: " + e.what());
    } catch (...) {
      LogError("routine: " + entry.label + " threw a non-standard exception");
    }
    promise.error = nullptr;
    Drop(entry);
    return false;
  }
  // A routine dropped during its own run still has its frame. With running now false, this second
  // Drop destroys it and does not count it again.
  if (entry.dropped || entry.coroutine.done()) {
    Drop(entry);
    return false;
  }
  entry.waitFrame = frame;
  // Counted from this resume, not from the previous wake time: a 1.5 s wait begun at 10.0 is due
  // at 11.5, and if it resumes at 11.6, another such wait is due at 13.1.
  entry.wakeAt = now + promise.seconds;
  return true;
}

void RoutineScheduler::Drop(Entry& entry) {
  if (!entry.dropped) ++droppedSinceSweep_;
  entry.dropped = true;
  // A routine that stops itself (or deactivates its own host) is still on the stack: its frame is freed by Sweep.
  if (!entry.running && entry.coroutine) {
    entry.coroutine.destroy();
    entry.coroutine = {};
  }
}

void RoutineScheduler::Sweep() {
  // The drop count is left as it is here, so a later call still knows there is work to do.
  if (resumeDepth_ > 0 || resuming_) return;
  droppedSinceSweep_ = 0;
  std::unordered_set<const void*> hosts;
  for (auto& entry : entries_) {
    if (!entry->dropped) continue;
    if (entry->coroutine) {
      entry->coroutine.destroy();
      entry->coroutine = {};
    }
    byId_.erase(entry->id);
    // Collected in a set so that each host's list is filtered once, however many of its routines
    // were dropped.
    hosts.insert(entry->host);
  }
  const auto dropped = [](const Entry* entry) { return entry->dropped; };
  for (const void* host : hosts) {
    if (auto hosted = byHost_.find(host); hosted != byHost_.end()) {
      std::erase_if(hosted->second, dropped);
      if (hosted->second.empty()) byHost_.erase(hosted);
    }
  }
  // Erased last, since the filtering above reads the entries through the raw pointers in byHost_.
  std::erase_if(entries_, [](const auto& entry) { return entry->dropped; });
}

void RoutineScheduler::SweepIfHalfDropped() {
  // Strictly more than half: of 4 entries, 2 dropped ones stay and a third triggers the sweep.
  if (2 * droppedSinceSweep_ > entries_.size()) Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (const auto found = byId_.find(handle.id()); found != byId_.end()) Drop(*found->second);
  SweepIfHalfDropped();
}

void RoutineScheduler::DropHostedBy(const void* host) {
  if (const auto hosted = byHost_.find(host); hosted != byHost_.end()) {
    for (Entry* entry : hosted->second) Drop(*entry);
  }
  SweepIfHalfDropped();
}

void RoutineScheduler::DropAll() {
  for (auto& entry : entries_) Drop(*entry);
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const auto found = byId_.find(handle.id());
  // A dropped entry can still be found until the next sweep, and an expired host counts as stopped
  // even before its entry is dropped.
  return found != byId_.end() && !found->second->dropped && !found->second->hostAlive.expired();
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
    return !entry->dropped && !entry->hostAlive.expired();
  }));
}

void RoutineScheduler::ResumeDue(double now, long long frame) {
  // Routines started during this pass wait for the next one; index access because resuming may start others.
  const std::size_t count = entries_.size();
  // Only the outermost pass clears the flag; if a nested one did, entries_ could shrink while the
  // outer loop still indexes it.
  const bool outer = !std::exchange(resuming_, true);
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.dropped) continue;
    const RoutineWait wait = entry.coroutine.promise().wait;
    const bool due = (wait == RoutineWait::Seconds && now >= entry.wakeAt) ||
                     (wait == RoutineWait::NextFrame && frame > entry.waitFrame);
    if (due) Resume(entry, now, frame);
  }
  if (outer) resuming_ = false;
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(double now, long long frame) {
  const std::size_t count = entries_.size();
  const bool outer = !std::exchange(resuming_, true);
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    // Each entry is visited once, so a routine that waits for the end of the frame again is left
    // for the next pass.
    if (!entry.dropped && entry.coroutine.promise().wait == RoutineWait::EndOfFrame) Resume(entry, now, frame);
  }
  if (outer) resuming_ = false;
  Sweep();
}

}  // namespace engine
