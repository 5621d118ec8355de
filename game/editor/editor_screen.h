#pragma once
// The level editor on the screen: the course as the level's camera shows it, a palette of pieces to drag onto it
// (or tap to drop one in the middle), a tap selects a piece and a drag moves it, handles on the selected piece
// turn and resize it (and move a portal's exit or a mover's far stop), and buttons undo, redo, delete, change a
// door's number or a moving part's speed, open the level's settings, switch boards, and ask the window to play,
// save or share the level. It lives on a canvas of its own in a world without the game controller.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/finger_subscription.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/editor/level_editor.h"

namespace engine {
class SceneObject;
struct Finger;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// What the player asked of the window: the window does what needs it (playing, files, proofs).
enum class EditorRequest { None, Play, Save, Share, Leave };

class EditorScreen : public engine::Component {
 public:
  static EditorScreen& Attach(engine::World& world, MadeLevel level);
  static EditorScreen* Of(engine::World& world);

  explicit EditorScreen(MadeLevel level) : editor_(std::move(level)) {}

  LevelEditor& editor() { return editor_; }
  const MadeLevel& level() const { return editor_.level(); }
  // The request since the last call, once.
  EditorRequest TakeRequest();
  // A line for the player under the top row: what was saved, a code, why something was refused.
  void ShowMessage(const std::string& message);
  // The checker's findings on the proven level, a line each; none clears them.
  void ShowVerdict(const std::vector<std::string>& lines);
  // The board the screen shows (0-based).
  int board() const { return board_; }

  // Course point under a screen pixel (origin bottom left), through the screen's camera.
  glm::vec2 CoursePoint(glm::vec2 screenPixels) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Drag { None, Palette, Piece, SecondPoint, Turn, Size, Tube, Camera };

  void BuildInterface();
  void Rebuild();
  void ShowSettings(bool shown);
  void RefreshLabels();
  void Down(const engine::Finger& finger);
  void Move(const engine::Finger& finger);
  void Up(const engine::Finger& finger);
  void Edited(bool changed);

  LevelEditor editor_;
  int board_ = 0;
  EditorRequest request_ = EditorRequest::None;
  std::string message_;
  bool dirty_ = true;
  int viewVersion_ = 0;
  engine::Ref<engine::SceneObject> view_;
  engine::Ref<engine::SceneObject> settings_;
  engine::ui::Text* status_ = nullptr;
  engine::ui::Text* verdict_ = nullptr;
  engine::ui::Text* boardLabel_ = nullptr;
  std::unordered_map<std::string, engine::ui::Text*> values_;
  std::unordered_map<const engine::ui::Button*, PieceKind> palette_;

  Drag drag_ = Drag::None;
  int dragFinger_ = -1;
  PieceKind dragKind_ = PieceKind::Ledge;
  glm::vec2 grab_{0.0f};  // the piece's point minus the finger's, when the drag began

  engine::FingerSubscription downs_;
  engine::FingerSubscription moves_;
  engine::FingerSubscription ups_;
};

}  // namespace game
