/*
 * Holds the renderer's table of GL function pointers and fills it by name through SDL; a GL
 * context must be current for that, and LoadFunctions must succeed before other code calls through
 * the pointers.
 */
#include "engine/render/gl/gl_api.h"

#include <SDL.h>

namespace engine::gl {

#define INKFALL_GL_DEFINE(type, name) type name = nullptr;
INKFALL_GL_FUNCTIONS(INKFALL_GL_DEFINE)
#undef INKFALL_GL_DEFINE

int drawCalls = 0;

bool LoadFunctions(std::string& missing) {
// Clear is looked up as "glClear"; the first failed lookup returns at once, leaving the later
// pointers null.
#define INKFALL_GL_LOAD(type, name)                                 \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    missing = "gl" #name;                                           \
    return false;                                                   \
  }
  INKFALL_GL_FUNCTIONS(INKFALL_GL_LOAD)
#undef INKFALL_GL_LOAD
  return true;
}

}  // namespace engine::gl
