#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Input files (content, fonts, finger scripts) are small; anything larger than this is refused before it is read,
// so that a wrong file costs a line in the log rather than the machine's memory.
inline constexpr std::size_t kMaxInputFileBytes = 32u << 20;

// The whole of a regular file, or nothing with `error` saying why (missing, a folder, too large, unreadable).
// Never throws.
std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes = kMaxInputFileBytes);

}  // namespace engine
