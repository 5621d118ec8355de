#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/transform.h"

namespace engine {
namespace {

// Enabled virtual cameras on active objects, of every world, in the order they were enabled. OnEnable and
// OnDisable come in pairs, destruction included, so nothing stale stays behind.
std::vector<VirtualCamera*>& EnabledCameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

}  // namespace

CameraPose VirtualCamera::State() const {
  CameraPose pose;
  const Transform* followed = follow.get();
  pose.position = followed ? followed->position() + followOffset : transform().position();
  pose.rotation = transform().rotation();
  if (const Transform* target = lookAt.get()) {
    const glm::vec3 toTarget = target->position() - pose.position;
    if (glm::dot(toTarget, toTarget) > 0.0f) pose.rotation = LookRotation(toTarget);
  }
  pose.fieldOfView = fieldOfView;
  return pose;
}

VirtualCamera* VirtualCamera::Live(const World& world) {
  VirtualCamera* live = nullptr;
  const auto& cameras = EnabledCameras();
  // Newest first, so that among equal priorities the newest one stays chosen.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    VirtualCamera* camera = *it;
    if (&camera->world() != &world) continue;
    if (!live || camera->priority > live->priority) live = camera;
  }
  return live;
}

void VirtualCamera::OnEnable() { EnabledCameras().push_back(this); }

void VirtualCamera::OnDisable() { std::erase(EnabledCameras(), this); }

}  // namespace engine
