/*
 * Passes each line at or above the threshold to the watchers, then to the sink, or to standard
 * error when the sink is empty. All three are shared by the whole process. A capture swaps sink
 * and threshold until it ends; a watch only joins the list.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Built on first use, so that logging from another file's static initialisers finds it ready.
LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

std::vector<const LogSink*>& Watchers() {
  static std::vector<const LogSink*> watchers;
  return watchers;
}

LogLevel& Threshold() {
  static LogLevel threshold = LogLevel::Info;
  return threshold;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log(LogLevel level, std::string_view text) {
  if (level < Threshold()) return;
  // By index, since a watcher that registers another may reallocate the list mid-loop.
  for (std::size_t i = 0; i < Watchers().size(); ++i) (*Watchers()[i])(level, text);
  if (const LogSink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void SetLogThreshold(LogLevel level) { Threshold() = level; }

LogCapture::LogCapture() : previousThreshold_(Threshold()) {
  previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
  Threshold() = LogLevel::Debug;
}

LogCapture::~LogCapture() {
  // Nested captures must end innermost first: each puts back the sink it found, which may point
  // into an outer capture.
  SetLogSink(std::move(previous_));
  Threshold() = previousThreshold_;
}

// The list holds the member's address, which also identifies the entry to erase.
LogWatch::LogWatch(LogSink watcher) : watcher_(std::move(watcher)) { Watchers().push_back(&watcher_); }

LogWatch::~LogWatch() { std::erase(Watchers(), &watcher_); }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogLine& line : lines_) n += line.text == text ? 1 : 0;
  return n;
}

int LogCapture::CountContaining(std::string_view fragment) const {
  int n = 0;
  for (const LogLine& line : lines_) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace engine
