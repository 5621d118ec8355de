#include "engine/window/data_folder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <string>

#include "engine/platform/log.h"

namespace engine {

std::filesystem::path UserDataFolder(std::string_view app) {
  // SDL_GetPrefPath needs no SDL_Init, so this works headless too; an empty organisation leaves it out of the path.
  const std::string name(app);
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

}  // namespace engine
