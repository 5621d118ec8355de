#pragma once
// A made level as a short text to paste: its level file as compact JSON, deflated (zlib) and written in the
// URL-safe base64 alphabet (A-Z a-z 0-9 - _), after a version letter. Decoding checks the text, not the level:
// what it gives still goes through ReadMadeLevel and the game's loader.

#include <cstddef>
#include <optional>
#include <string>

namespace game {

inline constexpr char kShareCodeVersion = 'L';
inline constexpr std::size_t kMaxSharedLevelBytes = 32 * 1024;  // a decoded level larger than this is refused
inline constexpr std::size_t kMaxShareCodeLength = 24 * 1024;

struct MadeLevel;

std::string EncodeShareCode(const std::string& levelText);
// The code of a made level: its compact level file, encoded.
std::string ShareCodeOf(const MadeLevel& level);

struct DecodedShareCode {
  std::optional<std::string> levelText;
  std::string error;  // why the code was refused
};
// Spaces and line breaks in a pasted code are ignored.
DecodedShareCode DecodeShareCode(const std::string& code);

}  // namespace game
