#include "app/web/web_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "engine/scene/scene_object.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app::web {
namespace {

bool Draws(const engine::ui::Element& element) {
  if (element.alpha <= 0.0f) return false;
  for (const auto* image : element.object->GetComponents<engine::ui::Image>())
    if (image->enabled() && image->color.a > 0.0f) return true;
  for (const auto* text : element.object->GetComponents<engine::ui::Text>())
    if (text->enabled() && text->color.a > 0.0f && !text->text.empty()) return true;
  return false;
}

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::SceneObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

struct Bridge {
  std::function<std::string()> reader;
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

nlohmann::json InterfaceRects(engine::World& world) {
  nlohmann::json rects = nlohmann::json::array();
  for (const engine::ui::Element& element : engine::ui::VisibleElements(world)) {
    if (!Draws(element)) continue;
    const engine::ui::Rect rect = element.rect->ScreenRect();
    rects.push_back({{"path", PathOf(*element.object)}, {"rect", {rect.min.x, rect.min.y, rect.max.x, rect.max.y}}});
  }
  return rects;
}

}  // namespace app::web

// The game's state and the browser frames' work: {..., "browser_frames", "work_ms": {"mean", "max"}}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_state() {
  app::web::Bridge& bridge = app::web::TheBridge();
  nlohmann::json state = bridge.reader ? nlohmann::json::parse(bridge.reader(), nullptr, false) : nlohmann::json::object();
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
