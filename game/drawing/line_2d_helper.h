#pragma once
// Stroke capture: the finger's stroke on the drawing board, within the ink budget.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/content/material.h"
#include "engine/input/finger.h"
#include "engine/input/finger_subscription.h"
#include "engine/input/first_finger.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

// Why a stroke made no bar, as STROKE_REFUSED tells it (the numbers are the event's payload).
enum class StrokeRefusal { Crossed = 0, StartedInWall = 1, TooShort = 2 };

// Turns a finger's movement over the drawing board into a stroke within the ink budget, shows it as a flat
// preview, and hands it to Line3dManager when the finger lifts. The zero vector stands for "no point".
class Line2dHelper : public engine::Component {
 public:
  std::shared_ptr<const engine::Material> mat;
  std::shared_ptr<const engine::Material> assistMat;
  float paintSize = 0.08f;
  glm::vec4 paintColor{1, 0, 0, 1};
  std::vector<glm::vec3> paintPos;
  bool isPressed = false;
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::LineRenderer> assistLineRenderer;
  glm::vec3 lastPos{0.0f};
  engine::Ref<engine::Camera> mainCamera;
  bool saidOutOfInk = false;  // the out-of-ink line is logged once per stroke

  // The board point under a screen point, or zero when the ray meets no board, or anything else on its layers.
  glm::vec3 GetTouchPosition(glm::vec2 screenPoint);
  // Whether the straight way from start to end meets a collider on the "Obstacle" layer.
  bool isCrossObstacle(const glm::vec3& start, const glm::vec3& end);
  void DrawAssistLine(const glm::vec3& start, const glm::vec3& end);
  void DestroyAssistLine();
  void SayOutOfInk();

  void FingerDown(const engine::Finger& finger);
  void FingerUpdate(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::LineRenderer& MakeLine(const char* name);
  // The refused stroke flashes red where it was drawn and fades, so the player sees that it made nothing.
  void FlashRefused(std::vector<glm::vec3> points);
  // Says why the stroke made nothing, with where the finger lifted; the first time in a level the course's walls
  // and bars glow, so that the open space between them, where lines may go, stands out.
  void Refuse(StrokeRefusal why, glm::vec2 screenPoint);
  void ShowWhereLinesGo();
  void TellOutOfInk();

  std::vector<engine::FingerSubscription> subscriptions_;
  engine::FirstFinger stroke_;    // the finger drawing; others are ignored until it lifts
  bool refusedMove_ = false;      // this stroke met an obstacle while it had ink to draw on
  bool startedOffBoard_ = false;  // this stroke went down where the board is covered (inside a wall)
  bool toldOutOfInk_ = false;     // this stroke has said that the ink is spent
  engine::Ref<engine::SceneObject> shownWhereLinesGo_;  // the level whose open space was shown
};

}  // namespace game
