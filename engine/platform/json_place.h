#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "line L, column C" of a byte in `text`, as a JSON parser reports where it stopped (bytes counted from 1).
std::string LineAndColumn(std::string_view text, std::size_t byte);

// A JSON parser's error message without its own prefix and position, which callers report in their own form;
// bytes outside printable ASCII are written as \xNN.
std::string JsonSyntaxReason(const char* what);

}  // namespace engine
