#pragma once
// Where the game reports how levels go: an interface, with a sink that appends to a file and one that records.
//
//   Analytics                     the interface: LevelStarted, LevelFinished
//   JsonLinesAnalytics(file)      appends one JSON object per report to `file`, one per line
//   RecordingAnalytics            keeps the reports in order (tests read them back)
//
// Reports are made from the main thread. A sink never fails its caller: a file that cannot be written costs a
// log line and the report, and the game goes on.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;
  // A level has been loaded; `level` is the level's name as the player sees it (for example its number).
  virtual void LevelStarted(std::string_view level) = 0;
  // A level has ended: won or lost, with the score the player earned.
  virtual void LevelFinished(std::string_view level, bool completed, float score) = 0;
};

struct AnalyticsReport;

// Lines look like
//   {"event":"level_started","level":"3"}
//   {"event":"level_finished","level":"3","completed":true,"score":12.0}
// Each line reaches the file as it is written, so a killed game loses no report; a line that does not fit (a
// full disk) is cut back off, so the file only ever holds whole lines, and one left torn by a crash is dropped
// when the file is next opened.
class JsonLinesAnalytics final : public Analytics {
 public:
  // Opens `file` for appending, creating it when absent (its folder must exist).
  explicit JsonLinesAnalytics(std::filesystem::path file);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void LevelStarted(std::string_view level) override;
  void LevelFinished(std::string_view level, bool completed, float score) override;

  // False when the file could not be opened: reports are then dropped.
  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& file() const { return file_; }

  // The reports of a file, in order; a torn last line is skipped, as is (with a warning) a line that is not a
  // report.
  static std::vector<AnalyticsReport> Read(const std::filesystem::path& file);

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  int fd_ = -1;
  bool writeFailed_ = false;  // logged once until a write succeeds again
};

struct AnalyticsReport {
  enum class Kind { LevelStarted, LevelFinished };
  Kind kind = Kind::LevelStarted;
  std::string level;
  bool completed = false;  // LevelFinished only
  float score = 0.0f;      // LevelFinished only
  bool operator==(const AnalyticsReport&) const = default;
};

class RecordingAnalytics final : public Analytics {
 public:
  void LevelStarted(std::string_view level) override;
  void LevelFinished(std::string_view level, bool completed, float score) override;

  const std::vector<AnalyticsReport>& reports() const { return reports_; }
  void Clear() { reports_.clear(); }

 private:
  std::vector<AnalyticsReport> reports_;
};

}  // namespace engine
