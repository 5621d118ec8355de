#pragma once
// Levels made in the editor, played and taken in: a made level's own solution replayed from a fresh game, and the
// checks a level from outside (a pasted code, a file) must pass before it is accepted.

#include <filesystem>
#include <optional>
#include <string>

#include "app/common/level_run.h"
#include "game/editor/made_level.h"

namespace app {

// A fresh game plays `levelText` with its own solution, until it settles.
LevelResult PlayMadeLevel(const std::filesystem::path& contentRoot, const std::string& levelText, FramePace pace = {},
                          std::uint64_t seed = 0);

struct AcceptedLevel {
  std::optional<game::MadeLevel> level;  // set when accepted
  std::string text;                      // the level file as the editor writes it: what is played and kept
  std::string refusal;                   // why it was refused
  LevelResult proof;                     // its solution's run (when it got that far)
};

// Takes in a level from outside: only the editor's pieces within their ranges, every limit of the game's loader,
// a recorded solution, and that solution winning from a fresh game. The level is rewritten from its pieces, so
// nothing of the outside text but what the editor reads back reaches the game.
AcceptedLevel AcceptLevel(const std::filesystem::path& contentRoot, const std::string& levelText);
// The same for a share code, after it is decoded (its size capped).
AcceptedLevel AcceptShareCode(const std::filesystem::path& contentRoot, const std::string& code);

}  // namespace app
