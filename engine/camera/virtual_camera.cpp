#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A world's enabled virtual cameras on active objects, in the order they were enabled. OnEnable and OnDisable
// come in pairs, destruction included, so nothing stale stays behind.
struct EnabledCameras {
  std::vector<VirtualCamera*> cameras;
};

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
  const EnabledCameras* enabled = world.services().Get<EnabledCameras>();
  if (!enabled) return nullptr;
  // Newest first, so that among equal priorities the newest one stays chosen.
  for (auto it = enabled->cameras.rbegin(); it != enabled->cameras.rend(); ++it) {
    if (!live || (*it)->priority > live->priority) live = *it;
  }
  return live;
}

void VirtualCamera::OnEnable() { world().services().GetOrEmplace<EnabledCameras>().cameras.push_back(this); }

void VirtualCamera::OnDisable() {
  if (EnabledCameras* enabled = world().services().Get<EnabledCameras>()) std::erase(enabled->cameras, this);
}

}  // namespace engine
