#include "engine/platform/data_sync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void DataFolderChanged() {
#if defined(__EMSCRIPTEN__)
  // The page mounted the browser's storage over the data folder and copies it there (app/web/page.js).
  EM_ASM({
    if (Module.inkfallPersist) Module.inkfallPersist();
  });
#endif
}

}  // namespace engine
