#pragma once
// The engine's one log sink. Lines go to standard error unless a capture or another sink takes them.
//
//   Log(level, text)            write one line
//   LogInfo / LogWarning / LogError
//   SetLogSink(sink)            route lines elsewhere (empty sink: back to standard error)
//   LogCapture                  while alive, records every line (tests read them back)
//   LogWatch                    while alive, sees every line that is written, wherever the sink sends it

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

// Replaces the sink; returns the previous one so that callers can restore it.
LogSink SetLogSink(LogSink sink);

// Lines below this level are dropped before they reach the sink (default: Info).
void SetLogThreshold(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line written while it lives (nesting restores the outer sink), whatever the threshold.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Number of lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  // Number of lines whose text contains `fragment`.
  int CountContaining(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  LogSink previous_;
  LogLevel previousThreshold_;
};

// Calls `watcher` with every line written (at or above the threshold) while it lives, before the sink has it;
// watches nest and do not take the lines away from the sink.
class LogWatch {
 public:
  explicit LogWatch(LogSink watcher);
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

 private:
  LogSink watcher_;
};

}  // namespace engine
