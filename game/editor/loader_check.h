#pragma once
// A level's text put through the game's own content loader, with every limit the loader holds a level file to.

#include <filesystem>
#include <string>

namespace game {

// Why the loader refuses the text as a level asset (the JSON place and what was expected); empty when it loads.
std::string LoaderRefusal(const std::filesystem::path& contentRoot, const std::string& levelText);

}  // namespace game
