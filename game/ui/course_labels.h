#pragma once
// Keeps the course's 3D labels readable: inside the screen and off the interface's pieces.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class SceneObject;
class TextLabel;
class World;
}  // namespace engine

namespace game {

// Where a course label shows on the screen: its text's box around its projected position, in pixels (origin
// bottom-left). Null when the label's anchor is behind the camera or off the screen (it belongs to another board).
struct LabelOnScreen {
  engine::ui::Rect rect;
  float pixelsPerUnit = 0.0f;
};
bool ProjectLabel(const engine::TextLabel& label, const engine::Camera& camera, glm::vec2 screen, LabelOnScreen& out);

// A piece of the interface the player reads as one thing, and the bounds of its drawn images and texts on the
// screen (pixels, origin bottom-left).
struct InterfacePiece {
  std::string name;
  engine::ui::Rect rect;
  float smallestText = 0.0f;  // the em height of its smallest drawn text, in pixels; 0: no text
};
// The pieces shown now, each the bounds of the drawn images and texts at or below the interface object of its
// name: in play the restart and pause buttons, the ink gauge with its stars and percentage, the gold counter, the
// level banner, the guide, the toast, the countdown and the race's place; on a result screen the banner, the
// title, its separator, the three panels, the buttons, the loss picture and the level banner. A piece with nothing
// drawn is left out.
std::vector<InterfacePiece> ShownInterfacePieces(engine::World& world);

// Each frame, after everything has moved, every label of the level (goal box counts, tube counters, door and
// portal labels) whose anchor is on the screen is shifted as little as it takes to lie inside the screen's safe
// area (clear of a notch or a home bar) and off the interface's pieces; on the result screen the course's labels are
// hidden, since the result tells the counts.
class CourseLabels : public engine::Component {
 protected:
  void LateUpdate() override;

 private:
  struct Kept {
    engine::Ref<engine::TextLabel> label;
    glm::vec3 home{0.0f};  // the local position the level gave it, under `parent`
    engine::Ref<engine::Transform> parent;
    bool hiddenHere = false;  // hidden by this component, for the result screen
  };
  void Gather(engine::SceneObject& level);

  std::vector<Kept> kept_;
  engine::Ref<engine::SceneObject> level_;
};

}  // namespace game
