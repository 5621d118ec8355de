#pragma once

#include "engine/camera/camera_pose.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class VirtualCamera;

// Sits next to the Camera it drives. After all frame updates it picks the live virtual camera
// (VirtualCamera::Live) and moves this object's world position and rotation, and the Camera's field of view,
// to that camera's state. When the live camera changes it blends there from wherever the camera is at that
// moment, over defaultBlendTime seconds of game time with an ease-in-out curve; the very first live camera is
// taken at once, there being nothing shown yet to blend from. Between blends it follows the live camera
// exactly, every frame.
class CameraBlender : public Component {
 public:
  // Seconds a change of live camera blends over; 0 or less cuts. Read when the change is noticed, in this
  // component's LateUpdate, so it may be set right after switching cameras.
  float defaultBlendTime = 2.0f;

  bool IsBlending() const { return blending_; }
  VirtualCamera* LiveCamera() const { return live_.get(); }

  void LateUpdate() override;

 private:
  // The field of view comes from the Camera; without one, from `fallbackFieldOfView`.
  CameraPose CurrentPose(float fallbackFieldOfView) const;
  void Apply(const CameraPose& pose);

  Ref<VirtualCamera> live_;
  bool shownAny_ = false;  // some virtual camera has been live, so the camera shows something worth leaving
  bool blending_ = false;
  CameraPose blendFrom_;
  float blendDuration_ = 0.0f;
  double blendElapsed_ = 0.0;  // double: summed frame deltas must not fall short of the duration
  bool warnedNoCamera_ = false;
};

}  // namespace engine
