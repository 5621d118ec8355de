#pragma once
// The direct stroke: each stroke reshapes one bar (the practice board).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/material.h"
#include "engine/input/finger.h"
#include "engine/input/finger_subscription.h"
#include "engine/input/first_finger.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "game/drawing/draw_3d_line.h"

namespace game {

// The direct stroke: collects a stroke under the finger with a flat preview and, when the finger lifts, hands it
// to the one Draw3DLine of `line3d`, which rebuilds its bar. No ink, no permission, no obstacles, no events.
// The bar lies under the finger's path only while `line3d` stands at the world origin unrotated and unscaled.
class LineHelper : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> line3d;
  std::shared_ptr<const engine::Material> material;  // of the preview
  float paintSize = 0.15f;
  engine::Ref<Draw3DLine> draw3DLine;  // of line3d, looked up when created
  glm::vec4 paintColor{1, 0, 0, 1};
  std::vector<glm::vec3> paintPos;
  bool isPressed = false;
  engine::Ref<engine::LineRenderer> ren;
  glm::vec3 lastPos{0.0f};
  glm::vec2 minScreenPoint{10, 10};  // pixels: fingers are clamped into this rectangle
  glm::vec2 maxScreenPoint{710, 450};

  glm::vec2 GetValidScreenPoint(const engine::Finger& finger) const;
  // The nearest surface under the screen point, 0.01 towards the camera; zero when the ray meets nothing.
  glm::vec3 GetTouchPosition(glm::vec2 screenPoint);

  void FingerDown(const engine::Finger& finger);
  void FingerUpdate(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::FingerSubscription> subscriptions_;
  engine::FirstFinger stroke_;  // the finger drawing; others are ignored until it lifts
};

}  // namespace game
