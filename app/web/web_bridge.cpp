#include "app/web/web_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

// The page's side of sharing (app/web/page.js): the address becomes the link; a pasted code is kept to its own
// alphabet, which crosses over one byte a character.
EM_JS(void, inkfall_page_shared, (const char* code), {
  if (Module.inkfallShared) Module.inkfallShared(UTF8ToString(code));
});
EM_JS(int, inkfall_page_ask_code, (), { return Module.inkfallAskCode ? Module.inkfallAskCode() : 0; });
EM_JS(void, inkfall_page_take_code, (char* out), {
  const asked = Module.inkfallAsked || "";
  for (let i = 0; i < asked.length; ++i) HEAPU8[out + i] = asked.charCodeAt(i);
});

namespace app::web {
namespace {

struct Bridge {
  std::function<std::string()> reader;
  std::function<void()> back;
  long long frames = 0;
  std::array<double, 240> work{};  // the last frames' work, in milliseconds, as a ring
  std::string answer;              // inkfall_state()'s text lives here until the next call
};

Bridge& TheBridge() {
  static Bridge bridge;
  return bridge;
}

}  // namespace

void FrameDone(double workMilliseconds) {
  Bridge& bridge = TheBridge();
  // The counter rises below, so the page's optional hook is tried on the first frame only.
  if (bridge.frames == 0) {
    EM_ASM({
      if (Module.inkfallFirstFrame) Module.inkfallFirstFrame();
    });
  }
  // Frame index 240 wraps to slot 0 and overwrites the oldest time.
  bridge.work[static_cast<std::size_t>(bridge.frames) % bridge.work.size()] = workMilliseconds;
  ++bridge.frames;
}

void SetStateReader(std::function<std::string()> reader) { TheBridge().reader = std::move(reader); }

void SetBackHandler(std::function<void()> handler) { TheBridge().back = std::move(handler); }

void ShareLink(const std::string& code) { inkfall_page_shared(code.c_str()); }

std::string AskForCode() {
  std::string code(static_cast<std::size_t>(std::max(inkfall_page_ask_code(), 0)), ' ');
  inkfall_page_take_code(code.data());
  return code;
}

engine::ui::Insets SafeInsets() {
  // page.js answers in the canvas's pixels, 0 before it has read the insets.
  const double top = EM_ASM_DOUBLE({ return Module.inkfallSafeSide ? Module.inkfallSafeSide('top') : 0; });
  const double bottom = EM_ASM_DOUBLE({ return Module.inkfallSafeSide ? Module.inkfallSafeSide('bottom') : 0; });
  const double left = EM_ASM_DOUBLE({ return Module.inkfallSafeSide ? Module.inkfallSafeSide('left') : 0; });
  const double right = EM_ASM_DOUBLE({ return Module.inkfallSafeSide ? Module.inkfallSafeSide('right') : 0; });
  return {static_cast<float>(top), static_cast<float>(bottom), static_cast<float>(left), static_cast<float>(right)};
}

}  // namespace app::web

// The game's state and the browser frames' work: {..., "browser_frames", "work_ms": {"mean", "max"}}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_state() {
  app::web::Bridge& bridge = app::web::TheBridge();
  nlohmann::json state =
      bridge.reader ? nlohmann::json::parse(bridge.reader(), nullptr, false) : nlohmann::json::object();
  // Parsing with exceptions off yields a discarded value for bad text; the keyed writes below need
  // an object.
  if (!state.is_object()) state = nlohmann::json::object();
  // Unfilled slots stay out of the mean: 10 frames average 10 entries, 300 frames average the
  // latest 240.
  const auto count = static_cast<std::size_t>(std::min<long long>(bridge.frames, bridge.work.size()));
  double sum = 0.0, most = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += bridge.work[i];
    most = std::max(most, bridge.work[i]);
  }
  state["browser_frames"] = bridge.frames;
  state["work_ms"] = {{"mean", count ? sum / static_cast<double>(count) : 0.0}, {"max", most}};
  bridge.answer = state.dump();
  return bridge.answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void inkfall_back() {
  if (app::web::TheBridge().back) app::web::TheBridge().back();
}
