#include "app/common/main_loop.h"

#include <memory>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "app/web/web_bridge.h"
#endif

namespace app {

#if defined(__EMSCRIPTEN__)

namespace {

void BrowserFrame(void* state) {
  auto& frame = *static_cast<std::function<bool()>*>(state);
  const double start = emscripten_get_now();
  const bool goOn = frame();
  web::FrameDone(emscripten_get_now() - start);
  if (!goOn) {
    emscripten_cancel_main_loop();
    delete &frame;
  }
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
  // No Asyncify: main unwinds here, and the frame lives on the heap until its last call.
  emscripten_set_main_loop_arg(BrowserFrame, new std::function<bool()>(std::move(frame)), 0, true);
}

#else

void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

#endif

}  // namespace app
