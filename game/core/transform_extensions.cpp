/*
 * Searches a transform's descendants by name, recursively, returning the first match.
 */
#include "game/core/transform_extensions.h"

#include "engine/scene/scene_object.h"

namespace game {

engine::Transform* TransformExtensions::GetChildByName(engine::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  const int count = root->childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->object().name() == name) return child;
  }
  // Runs only after no direct child has matched, so a direct child wins over a deeper namesake
  // under an earlier sibling.
  for (int i = 0; i < count; ++i) {
    if (engine::Transform* found = GetChildByName(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace game
