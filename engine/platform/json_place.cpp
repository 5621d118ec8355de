/*
 * Turns a JSON parser's failure into text for a log line: one function converts its byte position
 * to line and column, the other strips and escapes its message.
 */
#include "engine/platform/json_place.h"

#include <algorithm>

namespace engine {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  const std::size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string JsonSyntaxReason(const char* what) {
  std::string_view reason(what);
  if (const std::size_t bracket = reason.find("] "); bracket != std::string_view::npos)
    reason.remove_prefix(bracket + 2);
  if (reason.starts_with("parse error")) {
    if (const std::size_t colon = reason.find(": "); colon != std::string_view::npos) reason.remove_prefix(colon + 2);
  }
  // The parser quotes the bytes it stopped at: they may be anything, and a log line must stay one readable line.
  std::string printable;
  for (const char c : reason) {
    // Unsigned, because where char is signed a byte from 0x80 up would give a negative index into
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      printable += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      printable += "\\x";
      printable += kHex[byte >> 4];
      printable += kHex[byte & 0xf];
    }
  }
  return printable;
}

}  // namespace engine
