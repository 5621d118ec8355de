#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/animator_controller.h"
#include "engine/content/component_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

// Plays the controller's clip for the value of its integer parameter, every frame on game time: each track
// poses the part at its path below this object. A change of the parameter starts the new clip from its
// beginning; a parameter that no clip plays on stops posing (the parts keep their last pose).
class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  const AnimationClip* currentClip() const { return clip_; }
  float clipTime() const { return time_; }

 protected:
  void Update() override;

 private:
  void Choose();
  void Pose();

  std::map<std::string, int> parameters_;
  const AnimationClip* clip_ = nullptr;
  std::shared_ptr<const AnimatorController> clipOwner_;  // keeps clip_ alive
  std::vector<Ref<Transform>> parts_;                    // by track of clip_; empty where the path leads nowhere
  float time_ = 0.0f;
};

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
