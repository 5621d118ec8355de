/*
 * Assembles interface pieces as scene objects, each given a rectangle first and then whatever
 * image, text or button component it needs. Piece pins a rectangle of fixed size to one point of
 * its parent, while Filling stretches one over the whole parent; the backdrop and both kinds of
 * button start from one of these and add to it. The functions return references to what they
 * created in the scene, so a caller can place further pieces under it or adjust its components.
 */
#include "game/ui/ui_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/core/res_manager.h"

namespace game::ui_builder {

engine::SceneObject& OwnCanvas(engine::World& world, const std::string& name, int sortingOrder) {
  engine::SceneObject& holder = world.CreateObject(name);
  holder.MarkPersistent();
  auto& canvas = holder.AddComponent<engine::ui::Canvas>();
  canvas.matchMode = engine::ui::ScreenMatchMode::Expand;
  canvas.sortingOrder = sortingOrder;
  canvas.SetScreenSize(GamePlatform::Of(world).screenSize);
  return holder;
}

engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
  engine::SceneObject& object = parent.world().CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  // With both anchors on the same point the rectangle takes nothing from the parent's size, so
  // sizeDelta is its full size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return object;
}

engine::SceneObject& Filling(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& object = parent.world().CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  // The anchors sit on opposite corners here, so sizeDelta is what is added to the parent's size:
  // zero fits it exactly.
  rect.sizeDelta = {0.0f, 0.0f};
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

engine::SceneObject& Backdrop(engine::SceneObject& screen, glm::vec4 colour) {
  constexpr float kBleed = 1200.0f;  // canvas units past each edge: more than any safe-area inset
  engine::SceneObject& backdrop = Filling(screen, "Backdrop");
  // sizeDelta covers both sides together, hence the doubling: over a parent 1000 units wide the
  // backdrop is 3400 wide, 1200 past each edge.
  backdrop.GetComponent<engine::ui::RectTransform>()->sizeDelta = {2.0f * kBleed, 2.0f * kBleed};
  backdrop.AddComponent<engine::ui::Image>().color = colour;
  return backdrop;
}

engine::ui::Text& Label(engine::SceneObject& object, const std::string& text, int fontSize) {
  auto& label = object.AddComponent<engine::ui::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::ui::TextAnchor::MiddleCenter;
  return label;
}

engine::SceneObject& Button(engine::SceneObject& parent, const std::string& name, const std::string& text,
                            glm::vec2 position, glm::vec2 size, std::function<void()> action, engine::ui::Text** label,
                            glm::vec4 colour) {
  engine::SceneObject& button = Piece(parent, name, {0.5f, 0.5f}, position, size);
  button.AddComponent<engine::ui::Image>().color = colour;
  button.AddComponent<engine::ui::Button>().Subscribe(std::move(action));
  // The font size follows the button's height, cut to a whole number: a button 50 units high gets
  // 22.
  engine::ui::Text& written = Label(Filling(button, "Text"), text, static_cast<int>(size.y * 0.45f));
  if (label) *label = &written;
  return button;
}

engine::SceneObject& SpriteButton(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> action) {
  engine::SceneObject& button = Piece(parent, name, anchor, position, size);
  auto& image = button.AddComponent<engine::ui::Image>();
  // Without a resource manager, or when the sprite fails to load, the image has no picture, but
  // the button is still made and its action subscribed.
  if (ResManager* res = ResManager::Instance())
    image.sprite = res->LoadSprite("ui", sprite, true).value_or(engine::Sprite{});
  button.AddComponent<engine::ui::Button>().Subscribe(std::move(action));
  return button;
}

}  // namespace game::ui_builder
