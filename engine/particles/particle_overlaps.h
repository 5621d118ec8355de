#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class SceneObject;

// Which particle touches which object, step by step, so that a touch is reported when it begins rather than
// every step it lasts. Each step touches its pairs in ascending particle id (the order a ParticleBuffer holds
// them), which lets the comparison with the step before walk both lists once.
class ParticleOverlaps {
 public:
  struct Pair {
    std::uint32_t particle;
    Ref<SceneObject> object;
  };

  // Records a pair of this step; true when the pair did not touch in the step before.
  bool Touch(std::uint32_t particle, SceneObject& object);
  // Closes the step. Returns, once each and in ascending order, the particles of the step before that no
  // longer touch one of the objects they touched.
  std::vector<std::uint32_t> EndStep();
  void Clear();

 private:
  std::vector<Pair> previous_;
  std::vector<bool> kept_;  // by index into previous_ (always its size): touched again this step
  std::vector<Pair> current_;
  std::size_t cursor_ = 0;  // first pair of previous_ whose particle may still come
};

}  // namespace engine
