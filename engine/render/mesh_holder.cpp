/*
 * Builds the named built-in mesh when the component awakes, unless it already has a mesh or names
 * none.
 */
#include "engine/render/mesh_holder.h"

#include "engine/platform/log.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"

namespace engine {

void MeshHolder::Awake() {
  if (mesh || primitive.empty()) return;
  mesh = MakePrimitive(primitive);
  if (!mesh) LogError("render: no built-in mesh named '" + primitive + "' (on '" + object().name() + "')");
}

}  // namespace engine
