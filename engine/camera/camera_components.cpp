/*
 * Ties the names content uses for the three camera components to their C++ members, for loading
 * and cloning alike. A member left out of these chains keeps its constructor value in a clone,
 * even when the original's was changed.
 */
#include "engine/camera/camera_components.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_blender.h"
#include "engine/camera/virtual_camera.h"

namespace engine {

// Call once per registry: a second call throws std::logic_error at the first name already taken.
void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
  registry.Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("priority", &VirtualCamera::priority);
  registry.Register<CameraBlender>("CameraBlender").Field("defaultBlendTime", &CameraBlender::defaultBlendTime);
}

}  // namespace engine
