/*
 * Builds the error screen from ordinary interface objects in the given world: a canvas with a
 * tinted panel and a text label as its children. The message is broken into lines by hand before
 * it reaches the label, and both children are stretched over the canvas by the same helper.
 */
#include "app/common/error_screen.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

constexpr std::size_t kLineLength = 36;  // characters: the panel is a phone's width

// Long messages (paths, JSON places) broken at spaces or slashes so that they stay on the panel.
std::string Wrapped(const std::string& message) {
  std::string out;
  std::size_t column = 0;
  for (const char c : message) {
    out += c;
    column = c == '\n' ? 0 : column + 1;
    // From 36 characters on, the line ends at the next space or slash, which stays on the old
    // line; at 48 it ends whatever the character, so a long name without either cannot run on.
    if (column >= kLineLength && (c == ' ' || c == '/' || column >= kLineLength + 12)) {
      out += '\n';
      column = 0;
    }
  }
  return out;
}

engine::ui::RectTransform& Fill(engine::SceneObject& object, float margin) {
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  // The anchors span the whole parent, so the size is given as a difference from it: a margin of
  // 48 gives -96, both sides together.
  rect.sizeDelta = {-2.0f * margin, -2.0f * margin};
  return rect;
}

}  // namespace

void ShowErrorScreen(engine::World& world, const std::string& message) {
  engine::SceneObject& root = world.CreateObject("ErrorScreen");
  // Higher than the frame overlay's 1000, so the error covers that too.
  root.AddComponent<engine::ui::Canvas>().sortingOrder = 2000;
  engine::SceneObject& panel = world.CreateObject("Panel", &root);
  Fill(panel, 0.0f);
  panel.AddComponent<engine::ui::Image>().color = {0.05f, 0.05f, 0.08f, 0.85f};
  engine::SceneObject& label = world.CreateObject("Message", &root);
  Fill(label, 48.0f);
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "This level cannot be played.\n\n" + Wrapped(message);
  text.fontSize = 36;
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
}

}  // namespace app
