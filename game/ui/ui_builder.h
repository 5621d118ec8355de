#pragma once
// Interface pieces made in code rather than from a layout: the pause panel, the level map and the end screen
// build their rectangles, labels and buttons through these, in canvas units.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
class World;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::ui_builder {

inline constexpr glm::vec4 kButtonColour{0.36f, 0.22f, 0.66f, 1.0f};

// A world root holding a canvas of its own (the reference size, expanding to the screen), drawn at
// `sortingOrder`, that lives for the run: the pause panel's, the editor's screens'.
engine::SceneObject& OwnCanvas(engine::World& world, const std::string& name, int sortingOrder);

// A child of `parent` with a rectangle anchored at `anchor` of the parent's.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
// A rectangle filling its parent.
engine::SceneObject& Filling(engine::SceneObject& parent, const std::string& name);
// A full-screen backdrop of `colour` behind a screen's pieces: it reaches past the canvas, under a phone's notch
// and home bar, which the canvas keeps its pieces clear of. It takes every touch. Add it before the pieces.
engine::SceneObject& Backdrop(engine::SceneObject& screen, glm::vec4 colour);
engine::ui::Text& Label(engine::SceneObject& object, const std::string& text, int fontSize);
// A coloured button with a centred label, its action subscribed.
engine::SceneObject& Button(engine::SceneObject& parent, const std::string& name, const std::string& text,
                            glm::vec2 position, glm::vec2 size, std::function<void()> action,
                            engine::ui::Text** label = nullptr, glm::vec4 colour = kButtonColour);
// A button drawn as one sprite of the atlas "ui" (its picture says what it does), anchored at `anchor`.
engine::SceneObject& SpriteButton(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> action);

}  // namespace game::ui_builder
