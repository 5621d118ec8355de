#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/platform/decimal_text.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// One report as one line. Invalid UTF-8 in `level` is replaced rather than thrown on: a report never fails.
std::string Line(const nlohmann::ordered_json& report) {
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The score as the shortest decimal that reads back as the same float: 0.1f is written 0.1, not the
// 0.10000000149011612 of its widening to double.
double Decimal(float score) { return std::strtod(ShortestDecimal(score).c_str(), nullptr); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
  out_ = std::fopen(file_.c_str(), "a");
  if (out_ == nullptr) {
    LogError("analytics: cannot open " + Quoted(file_) + " for appending (" + std::strerror(errno) +
             "); reports of this run are dropped");
  }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (out_ != nullptr) std::fclose(out_);
}

void JsonLinesAnalytics::LevelStarted(std::string_view level) {
  Append(Line({{"event", "level_started"}, {"level", level}}));
}

void JsonLinesAnalytics::LevelFinished(std::string_view level, bool completed, float score) {
  Append(Line({{"event", "level_finished"}, {"level", level}, {"completed", completed}, {"score", Decimal(score)}}));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (out_ == nullptr) return;
  // One write of the whole line: with the file in append mode it lands after whatever is there, in one piece.
  const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
  if (!written && !writeFailed_) {
    LogError("analytics: cannot write to " + Quoted(file_) + " (" + std::strerror(errno) +
             "); reports are dropped until the file takes writes again");
  }
  writeFailed_ = !written;
  if (!written) std::clearerr(out_);
}

void RecordingAnalytics::LevelStarted(std::string_view level) {
  reports_.push_back({AnalyticsReport::Kind::LevelStarted, std::string(level)});
}

void RecordingAnalytics::LevelFinished(std::string_view level, bool completed, float score) {
  reports_.push_back({AnalyticsReport::Kind::LevelFinished, std::string(level), completed, score});
}

}  // namespace engine
