/*
 * Finds arguments by name rather than position: each query scans `args_` and marks what it takes
 * in `used_`, which holds one mark per argument. Finish() reports whatever is still unmarked as
 * unknown, so it has to come after all the queries. Only the first problem is kept in `error_`. A
 * query that fails returns nullopt just as an absent option does, and only error() tells the two
 * apart.
 */
#include "app/common/command_line.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace app {

// Skips the program name; with argc 0 there is none, and the range is empty. `used_` takes its
// size from `args_`, which therefore has to be declared first.
CommandLine::CommandLine(int argc, char** argv) : args_(argv + (argc > 0 ? 1 : 0), argv + argc), used_(args_.size()) {}

std::optional<std::string> CommandLine::Text(std::string_view name) {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (used_[i] || args_[i] != name) continue;
    // The name is spent even if its value turns out to be missing. A following "--" argument is
    // left alone: in "--seed --race", --seed is the error and --race stays for its own query.
    used_[i] = true;
    // An empty value is no value: "--content ''" names no folder.
    if (i + 1 >= args_.size() || args_[i + 1].starts_with("--") || args_[i + 1].empty()) {
      if (error_.empty()) error_ = std::string(name) + " needs a value";
      return std::nullopt;
    }
    used_[i + 1] = true;
    // The search starts past the value: in "--seed 5 --seed 6" it begins at index 2 and meets the
    // second name there.
    RefuseRepeat(name, i + 2);
    return args_[i + 1];
  }
  return std::nullopt;
}

void CommandLine::RefuseRepeat(std::string_view name, std::size_t from) {
  for (std::size_t i = from; i < args_.size(); ++i) {
    if (!used_[i] && args_[i] == name) {
      used_[i] = true;
      if (error_.empty()) error_ = std::string(name) + " is given twice";
    }
  }
}

std::optional<long long> CommandLine::Integer(std::string_view name, long long min, long long max) {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  long long value = 0;
  // from_chars stops at the first character that is no digit, so "12x" parses as 12 and only the
  // end check refuses it. A number too big for the type sets `ec`.
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < min || value > max) {
    if (error_.empty())
      error_ = std::string(name) + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
               ", not '" + *text + "'";
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint64_t> CommandLine::Unsigned(std::string_view name) {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  std::uint64_t value = 0;
  // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping to
  // a huge seed.
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size()) {
    if (error_.empty())
      error_ = std::string(name) + " takes a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" + *text + "'";
    return std::nullopt;
  }
  return value;
}

std::optional<glm::ivec2> CommandLine::Size(std::string_view name) {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions are wanted: "1080" yields one, and "1080x1920p" yields four because
  // `extra` catches the trailing letter.
  if (std::sscanf(text->c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 16 || h < 16 || w > 16384 ||
      h > 16384) {
    if (error_.empty())
      error_ = std::string(name) + " takes WIDTHxHEIGHT in pixels, such as 1080x1920, not '" + *text + "'";
    return std::nullopt;
  }
  return glm::ivec2(w, h);
}

// A flag takes no value: in "--race fast", "fast" stays unmarked for Finish() to report.
bool CommandLine::Flag(std::string_view name) {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (!used_[i] && args_[i] == name) {
      used_[i] = true;
      RefuseRepeat(name, i + 1);
      return true;
    }
  }
  return false;
}

bool CommandLine::Finish() {
  for (std::size_t i = 0; i < args_.size() && error_.empty(); ++i) {
    if (!used_[i]) error_ = "unknown argument '" + args_[i] + "'";
  }
  return error_.empty();
}

}  // namespace app
