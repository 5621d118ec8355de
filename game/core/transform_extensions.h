#pragma once
// GetChildByName: a descendant found by name.

#include <string>

#include "engine/scene/transform.h"

namespace game {

class TransformExtensions {
 public:
  // Breadth before depth at each level: the direct children of `root` in order (inactive ones count), then
  // each child's subtree in turn. `root` itself never matches. Null when nothing does.
  static engine::Transform* GetChildByName(engine::Transform* root, const std::string& name);
};

}  // namespace game
