/*
 * Builds a four-step scale sequence whose two tweens share one getter and setter. With the default
 * pause it lasts 0.01 + 0.05 + 0.01 + 0.05 = 0.12 s.
 */
#include "game/course/squash.h"

#include "engine/scene/world.h"

namespace game {

engine::Sequence Squash(engine::Transform& target, const glm::vec3& squashed, const glm::vec3& rest, float pause) {
  engine::TweenRunner& tweens = target.world().tweens();
  engine::Ref<engine::Transform> ref = &target;
  // The reference is tested on each call, so a step that runs after the transform is gone does
  // nothing.
  auto setScale = [ref](const glm::vec3& scale) {
    if (engine::Transform* t = ref.get()) t->SetLocalScale(scale);
  };
  auto getScale = [ref] { return ref ? ref->localScale() : glm::vec3(1.0f); };
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.AppendInterval(pause);
  sequence.Append(tweens.To(getScale, setScale, squashed, 0.05f).SetEase(engine::Ease::Linear));
  sequence.AppendInterval(pause);
  sequence.Append(tweens.To(getScale, setScale, rest, 0.05f).SetEase(engine::Ease::Linear));
  sequence.SetTarget(target.token());
  return sequence;
}

}  // namespace game
