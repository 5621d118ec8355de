#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// Reads "--name value" and "--flag" arguments; the first problem found (a missing or empty value, a number out of
// range, an argument given twice or not known) is kept as a one-line error.
class CommandLine {
 public:
  CommandLine(int argc, char** argv);

  // Each takes the option out of the list; call them all, then Finish().
  std::optional<std::string> Text(std::string_view name);
  std::optional<long long> Integer(std::string_view name, long long min, long long max);
  // Any 64-bit unsigned number, as a seed the window prints.
  std::optional<std::uint64_t> Unsigned(std::string_view name);
  bool Flag(std::string_view name);
  // "--name WIDTHxHEIGHT" in pixels, each from 16 to 16384.
  std::optional<glm::ivec2> Size(std::string_view name);
  // False when an argument was malformed or unknown; error() says which.
  bool Finish();
  const std::string& error() const { return error_; }

 private:
  // Marks later copies of `name` as used, and the repetition as the error.
  void RefuseRepeat(std::string_view name, std::size_t from);

  std::vector<std::string> args_;
  std::vector<bool> used_;
  std::string error_;
};

}  // namespace app
