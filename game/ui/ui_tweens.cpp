/*
 * Starts tweens on the runner of the target's own world and returns their handles. Most shortcuts
 * give the Tween helper a getter and a setter for one property: the getter supplies the start
 * value and the setter applies each step. TweenAlphaFrom goes to the runner directly, because its
 * start value is an argument. Both routes tie the tween to the target's token, which the lambdas
 * rely on since they capture the target by reference.
 */
#include "game/ui/ui_tweens.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {
namespace {

engine::TweenRunner& Runner(const engine::Component& target) { return target.world().tweens(); }

// Tweens hold raw pointers to what they move; the target token makes them stop before it is gone.
template <class Value, class Get, class Set>
engine::TweenHandle Tween(engine::Component& target, Get get, Set set, Value to, float duration) {
  // The std::function types are spelled out to select the form of To that takes a getter;
  // TweenAlphaFrom selects the one that takes a setter and a start value.
  return Runner(target)
      .To(std::function<Value()>(get), std::function<void(Value)>(set), to, duration)
      .SetTarget(target.token());
}

}  // namespace

engine::TweenHandle TweenScale(engine::Transform& target, glm::vec3 to, float duration) {
  return Tween<glm::vec3>(
      target, [&target] { return target.localScale(); }, [&target](glm::vec3 v) { target.SetLocalScale(v); }, to,
      duration);
}

engine::TweenHandle TweenLocalMove(engine::Transform& target, glm::vec3 to, float duration) {
  return Tween<glm::vec3>(
      target, [&target] { return target.localPosition(); }, [&target](glm::vec3 v) { target.SetLocalPosition(v); }, to,
      duration);
}

engine::TweenHandle TweenLocalMoveY(engine::Transform& target, float y, float duration) {
  return Tween<float>(
      target, [&target] { return target.localPosition().y; },
      [&target](float v) {
        // The position is read again at each step, so changes made to x and z by other code during
        // the tween survive.
        glm::vec3 position = target.localPosition();
        position.y = v;
        target.SetLocalPosition(position);
      },
      y, duration);
}

engine::TweenHandle TweenMove(engine::Transform& target, glm::vec3 to, float duration) {
  return Tween<glm::vec3>(
      target, [&target] { return target.position(); }, [&target](glm::vec3 v) { target.SetPosition(v); }, to, duration);
}

engine::TweenHandle TweenMoveY(engine::Transform& target, float y, float duration) {
  return Tween<float>(
      target, [&target] { return target.position().y; },
      [&target](float v) {
        glm::vec3 position = target.position();
        position.y = v;
        target.SetPosition(position);
      },
      y, duration);
}

engine::TweenHandle TweenLocalRotate(engine::Transform& target, glm::vec3 degrees, float duration) {
  return Tween<glm::vec3>(
      target,
      [&target, degrees] {
        const glm::vec3 now = target.localEulerAngles();
        glm::vec3 from;
        // The remainder lies between -180 and 180, so the start is the present angle moved by
        // whole turns to within half a turn of the goal. From 350 to 10: remainder(340, 360) is
        // -20, so the tween runs from -10 up to 10.
        for (int axis = 0; axis < 3; ++axis)
          from[axis] = degrees[axis] + std::remainder(now[axis] - degrees[axis], 360.0f);
        return from;
      },
      [&target](glm::vec3 v) { target.SetLocalEulerAngles(v); }, degrees, duration);
}

engine::TweenHandle TweenAlpha(engine::ui::CanvasGroup& target, float to, float duration) {
  return Tween<float>(
      target, [&target] { return target.alpha(); }, [&target](float v) { target.SetAlpha(v); }, to, duration);
}

engine::TweenHandle TweenAlphaFrom(engine::ui::Image& target, float from, float to, float duration) {
  target.color.a = from;
  return Runner(target)
      .To(std::function<void(float)>([&target](float v) { target.color.a = v; }), from, to, duration)
      .SetTarget(target.token());
}

}  // namespace game
