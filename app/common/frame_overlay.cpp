/*
 * Shows a FrameClock's figures in a text label on a canvas of its own. The constructor builds the
 * label and leaves it hidden, so Show has no effect until SetVisible(true) has been called. The
 * objects belong to the world; the overlay holds a Ref to the text and tests it before use.
 */
#include "app/common/frame_overlay.h"

#include <cstdio>

#include "app/common/frame_clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

FrameOverlay::FrameOverlay(engine::World& world) {
  engine::SceneObject& root = world.CreateObject("FrameOverlay");
  root.AddComponent<engine::ui::Canvas>().sortingOrder = 1000;
  engine::SceneObject& label = world.CreateObject("FrameText", &root);
  auto& rect = label.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
  rect.SetAnchoredPosition({16.0f, 16.0f});
  rect.sizeDelta = {420.0f, 48.0f};
  auto& text = label.AddComponent<engine::ui::Text>();
  text.fontSize = 36;
  text.color = {1.0f, 1.0f, 0.4f, 1.0f};
  text.alignment = engine::ui::TextAnchor::LowerLeft;
  text_ = &text;
  SetVisible(false);
}

void FrameOverlay::SetVisible(bool visible) {
  if (text_) text_->object().SetActive(visible);
}

bool FrameOverlay::visible() const { return text_ && text_->object().activeSelf(); }

void FrameOverlay::Show(const FrameClock& clock) {
  // Saves the formatting while hidden, and also covers an empty text_, which is dereferenced
  // below.
  if (!visible()) return;
  char line[64];
  std::snprintf(line, sizeof line, "%.1f ms  %.0f fps", clock.frameMilliseconds(), clock.fps());
  text_->text = line;
}

}  // namespace app
