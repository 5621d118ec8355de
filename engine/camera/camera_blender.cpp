#include "engine/camera/camera_blender.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

// Frame deltas are floats: 120 frames of 1/60 s, or 100 of 0.02 s, may sum to a hair under the duration.
// A blend that close to its end has arrived; a microsecond is far below a frame.
constexpr double kArrivalSlack = 1e-6;

}  // namespace

CameraPose CameraBlender::CurrentPose(float fallbackFieldOfView) const {
  const Camera* camera = object().GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : fallbackFieldOfView};
}

void CameraBlender::Apply(const CameraPose& pose) {
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (Camera* camera = object().GetComponent<Camera>()) {
    camera->fieldOfView = pose.fieldOfView;
  } else if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    LogWarning("camera: " + Describe() + " has no Camera on its object; only its transform follows");
  }
}

void CameraBlender::LateUpdate() {
  VirtualCamera* candidate = VirtualCamera::Live(world());
  if (candidate != live_.get()) {
    live_ = candidate;
    const bool blend = candidate && shownAny_ && defaultBlendTime > 0.0f;
    if (blend) {
      blendFrom_ = CurrentPose(candidate->fieldOfView);
      blendDuration_ = defaultBlendTime;
      blendElapsed_ = 0.0;
    }
    blending_ = blend;
  } else if (blending_) {
    blendElapsed_ += world().time().deltaTime;
  }
  // Without a live camera the camera stays where it was last put.
  if (!candidate) return;
  shownAny_ = true;

  const CameraPose target = candidate->State();
  if (blending_ && blendElapsed_ < blendDuration_ - kArrivalSlack) {
    const auto progress = static_cast<float>(blendElapsed_ / blendDuration_);
    Apply(Mix(blendFrom_, target, Evaluate(Ease::InOutSine, progress)));
    return;
  }
  blending_ = false;
  Apply(target);
}

}  // namespace engine
