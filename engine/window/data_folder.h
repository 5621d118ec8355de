#pragma once
// Where the game keeps what it writes for the player: the key-value store, the analytics file.

#include <filesystem>
#include <string_view>

namespace engine {

// The per-user folder of application `app`, created when absent: $XDG_DATA_HOME/app (or ~/.local/share/app)
// on Linux, the platform's own preference folder elsewhere (SDL decides). `app` takes letters, digits and spaces.
// An empty path, after one error line in the log, when no such folder can be had.
// In a browser the folder is kept in the page's storage, which the page mounts over /data before the game starts.
std::filesystem::path UserDataFolder(std::string_view app);

}  // namespace engine
