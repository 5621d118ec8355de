#include "app/web/web_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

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
  if (bridge.frames == 0) {
    EM_ASM({
      if (Module.inkfallFirstFrame) Module.inkfallFirstFrame();
    });
  }
  bridge.work[static_cast<std::size_t>(bridge.frames) % bridge.work.size()] = workMilliseconds;
  ++bridge.frames;
}

void SetStateReader(std::function<std::string()> reader) { TheBridge().reader = std::move(reader); }

void ShareLink(const std::string& code) {
  EM_ASM(
      {
        history.replaceState(history.state, '', '#level=' + UTF8ToString($0));
        if (Module.inkfallShared) Module.inkfallShared(location.href);
      },
      code.c_str());
}

std::string AskForCode() {
  // Only the code's own alphabet crosses over, one byte a character.
  const int length = EM_ASM_INT({
    const asked = Module.inkfallAskCode ? String(Module.inkfallAskCode() || '') : '';
    Module.inkfallAsked = asked.replace(/ [^A - Za - z0 - 9_ - ] / g, '');
    return Module.inkfallAsked.length;
  });
  std::string code(static_cast<std::size_t>(std::max(length, 0)), '\0');
  EM_ASM(
      {
        const asked = Module.inkfallAsked;
        for (let i = 0; i < asked.length; ++i) HEAPU8[$0 + i] = asked.charCodeAt(i);
      },
      code.data());
  return code;
}

void SetBackHandler(std::function<void()> handler) { TheBridge().back = std::move(handler); }

}  // namespace app::web

// The game's state and the browser frames' work: {..., "browser_frames", "work_ms": {"mean", "max"}}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_state() {
  app::web::Bridge& bridge = app::web::TheBridge();
  nlohmann::json state =
      bridge.reader ? nlohmann::json::parse(bridge.reader(), nullptr, false) : nlohmann::json::object();
  if (!state.is_object()) state = nlohmann::json::object();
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
