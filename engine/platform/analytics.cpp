/*
 * Turns level reports into JSON lines in a file, reads such files back, and offers a second sink
 * that keeps reports in memory. In the file sink both report methods build an object, pass it
 * through Line and hand the text to Append, the one place that writes reports. The constructor
 * opens the descriptor and trims an unfinished last line, so that Append can start on a fresh one.
 * If opening fails the descriptor stays negative and Append returns at once. Read works on its
 * own, from a path, without an open sink.
 */
#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/platform/decimal_text.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// One report as one line. Invalid UTF-8 in `level` is replaced rather than thrown on: a report never fails.
std::string Line(const nlohmann::ordered_json& report) {
  // An indent of -1 keeps the object on one line, and JSON escapes line breaks inside strings, so
  // the newline added here is the only one.
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The score as the shortest decimal that reads back as the same float: 0.1f is written 0.1, not the
// 0.10000000149011612 of its widening to double.
double Decimal(float score) { return std::strtod(ShortestDecimal(score).c_str(), nullptr); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
  // Reading is needed as well as appending, because the search for a torn line below uses pread.
  fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    LogError("analytics: cannot open " + Quoted(file_) + " for appending (" + std::strerror(errno) +
             "); reports of this run are dropped");
    return;
  }
  // A line cut short by a crash would run into the next report: it goes.
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  // Zero is a new or empty file, a negative value a failed seek; neither leaves anything to trim.
  if (size <= 0) return;
  // Becomes the length up to and including the last newline: in a 20-byte file whose last newline
  // is at offset 14 it stops at 15, and five bytes are cut. Without any newline it reaches 0 and
  // the file is emptied.
  off_t whole = size;
  char c = 0;
  while (whole > 0 && ::pread(fd_, &c, 1, whole - 1) == 1 && c != '\n') --whole;
  if (whole != size && ::ftruncate(fd_, whole) == 0) {
    LogWarning("analytics: " + Quoted(file_) + " ended in a torn line; dropped it");
  }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesAnalytics::LevelStarted(std::string_view level) {
  Append(Line({{"event", "level_started"}, {"level", level}}));
}

void JsonLinesAnalytics::LevelFinished(std::string_view level, bool completed, float score) {
  // JSON has no NaN or infinity: the library writes such a score as null, and Read then skips the
  // line.
  Append(Line({{"event", "level_finished"}, {"level", level}, {"completed", completed}, {"score", Decimal(score)}}));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (fd_ < 0) return;
  // With O_APPEND each write lands at the end; what a short write leaves is cut back off, so that the file holds
  // whole lines only.
  const off_t before = ::lseek(fd_, 0, SEEK_END);
  // write may take only part of the line, so the loop goes on from where it stopped. An
  // interrupted call is retried; any other error, or no progress, ends it.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = done == line.size();
  if (!written) {
    // Picked before ftruncate and the logging below can change errno. A line that stopped part way
    // is reported as a full disk.
    const int writeError = done == 0 && errno != 0 ? errno : ENOSPC;
    if (done > 0 && before >= 0 && ::ftruncate(fd_, before) != 0) {
      LogError("analytics: cannot cut a torn line off " + Quoted(file_) + " (" + std::strerror(errno) + ")");
    }
    if (!writeFailed_) {
      LogError("analytics: cannot write to " + Quoted(file_) + " (" + std::strerror(writeError) +
               "); reports are dropped until the file takes writes again");
    }
  }
  // Updated by each attempt, so one success makes the next failure be logged again.
  writeFailed_ = !written;
}

// A file that cannot be opened reads as empty text and gives no reports.
std::vector<AnalyticsReport> JsonLinesAnalytics::Read(const std::filesystem::path& file) {
  std::vector<AnalyticsReport> reports;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  // Only text closed by a newline is parsed; whatever follows the last one is left out without a
  // warning.
  for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
    // With exceptions off, bad JSON comes back as a discarded value, which fails is_object below.
    const auto report = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(start),
                                              text.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
    AnalyticsReport read;
    // The order matters: operator[] on a const object requires the key to exist, so contains is
    // asked first.
    const bool known =
        report.is_object() && report.contains("event") && report.contains("level") && report["level"].is_string();
    if (known && report["event"] == "level_started") {
      read.level = report["level"].get<std::string>();
    } else if (known && report["event"] == "level_finished" &&
               report.value("completed", nlohmann::json()).is_boolean() &&
               report.value("score", nlohmann::json()).is_number() &&
               std::abs(report["score"].get<double>()) <= std::numeric_limits<float>::max()) {
      read.kind = AnalyticsReport::Kind::LevelFinished;
      read.level = report["level"].get<std::string>();
      read.completed = report["completed"].get<bool>();
      // The condition above has refused anything beyond float's range, such as 1e39, for which
      // this cast would be undefined.
      read.score = static_cast<float>(report["score"].get<double>());
    } else {
      LogWarning("analytics: " + Quoted(file) + " holds a line that is not a report; skipped it");
      continue;
    }
    reports.push_back(std::move(read));
  }
  return reports;
}

void RecordingAnalytics::LevelStarted(std::string_view level) {
  // The fields not given keep their defaults, false and 0. The name is copied, since the view may
  // not outlive the call.
  reports_.push_back({AnalyticsReport::Kind::LevelStarted, std::string(level)});
}

void RecordingAnalytics::LevelFinished(std::string_view level, bool completed, float score) {
  reports_.push_back({AnalyticsReport::Kind::LevelFinished, std::string(level), completed, score});
}

}  // namespace engine
