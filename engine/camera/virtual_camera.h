#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/camera_pose.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

// A camera placement that the rendering camera's CameraBlender carries the real camera to while this one is
// live. It renders nothing itself and never moves its own transform.
class VirtualCamera : public Component {
 public:
  Ref<Transform> follow;                       // empty: the camera sits at this object's own position
  Ref<Transform> lookAt;                       // empty: the camera keeps this object's own rotation
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};  // world units from the follow target's world position
  float fieldOfView = 60.0f;                   // lens, vertical degrees
  int priority = 10;                           // the highest wins; among equals, the most recently enabled

  // Where the camera would be now: follow's position + followOffset, facing lookAt with world up y.
  CameraPose State() const;

  // The live one among the enabled virtual cameras on active objects of `world`; null when there is none.
  static VirtualCamera* Live(const World& world);

  // Final: they keep the list that Live reads.
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
