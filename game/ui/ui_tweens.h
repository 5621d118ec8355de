#pragma once
// Tweens of interface objects, in the shape of the tween package's shortcuts. Each one reads its start value
// when it starts (so in a sequence: when its turn comes), and ends quietly once its object is gone. Easing is
// the package's default unless the caller sets one.

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/tween_handle.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

engine::TweenHandle TweenScale(engine::Transform& target, glm::vec3 to, float duration);
engine::TweenHandle TweenLocalMove(engine::Transform& target, glm::vec3 to, float duration);
engine::TweenHandle TweenLocalMoveY(engine::Transform& target, float y, float duration);
// World space: for objects below a canvas, screen pixels.
engine::TweenHandle TweenMove(engine::Transform& target, glm::vec3 to, float duration);
engine::TweenHandle TweenMoveY(engine::Transform& target, float y, float duration);
// To local Euler angles, each axis the short way round (from 330 to -45 turns by -15, not by 375).
engine::TweenHandle TweenLocalRotate(engine::Transform& target, glm::vec3 degrees, float duration);
engine::TweenHandle TweenAlpha(engine::ui::CanvasGroup& target, float to, float duration);
// The image's alpha from `from` (set at once, not on the next advance) to `to`.
engine::TweenHandle TweenAlphaFrom(engine::ui::Image& target, float from, float to, float duration);

}  // namespace game
