#include "engine/window/data_folder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace engine {

#if defined(__EMSCRIPTEN__)

std::filesystem::path UserDataFolder(std::string_view app) {
  const std::filesystem::path folder = std::filesystem::path("/data") / app;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    LogError("data folder: cannot create " + folder.string() + " (" + error.message() + ")");
    return {};
  }
  return folder;
}

#else

std::filesystem::path UserDataFolder(std::string_view app) {
  // SDL_GetPrefPath needs no SDL_Init, so this works headless too; an empty organisation leaves it out of the path.
  const std::string name(app);
  // The XDG rules: an empty or relative $XDG_DATA_HOME counts as unset (~/.local/share), where SDL would take it
  // as it stands and put the folder at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !std::filesystem::path(xdg).is_absolute()) {
    ::unsetenv("XDG_DATA_HOME");
  }
  char* folder = SDL_GetPrefPath("", name.c_str());
  if (folder == nullptr) {
    LogError("data folder: cannot create the data folder of \"" + name + "\" (" + SDL_GetError() +
             "); check that $XDG_DATA_HOME or $HOME names a writable folder");
    return {};
  }
  std::filesystem::path result(folder);
  SDL_free(folder);
  // SDL ends the path with a separator; drop it so that the folder prints and compares as a folder.
  return result.has_filename() ? result : result.parent_path();
}

#endif

}  // namespace engine
