/*
 * Shows a level being edited on its own canvas and turns buttons and finger drags into calls on
 * the editor that holds the level. Edits from buttons pass through Edited, drags through Down,
 * Move and Up; they mark the view dirty, and Update rebuilds it at most once a frame. MAP, SAVE,
 * SHARE and PLAY only leave a request, which the owner collects with TakeRequest. The index of the
 * shown board must stay below the number of boards, so it is clamped after each edit.
 */
#include "game/editor/editor_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/input/finger_input.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/editor/made_level.h"
#include "game/game/level_solution.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr int kSortingOrder = 400;
constexpr float kCameraDistance = -7.5f;  // as the game's virtual cameras follow a board's waypoint
constexpr double kHandleReach = 0.22;     // how near a finger must come to a handle to take it
// Both reaches are in course units, not pixels, since they are compared with points already turned
// into course points.
constexpr double kTubeReach = 0.35;
constexpr int kSmallFont = 34;
constexpr int kPaletteColumns = 8;
constexpr glm::vec4 kPaletteColour{0.2f, 0.45f, 0.6f, 1.0f};
constexpr glm::vec4 kToolColour{0.3f, 0.3f, 0.4f, 1.0f};
constexpr glm::vec4 kPlayColour{0.15f, 0.6f, 0.3f, 1.0f};

// LESS and MORE go through a speed's range in forty steps.
double SpeedStep(PieceKind kind) {
  // A range from 0 to 8 gives 8 / 40 = 0.2 before snapping. The lower limit of one snap step keeps
  // a narrow range from getting a step of zero.
  const Range range = TraitsOf(kind).speeds;
  return std::max(kSnapStep, SnapLength((range.max - range.min) / 40.0));
}

Point ToPoint(glm::vec2 v) { return {v.x, v.y}; }
double Distance(Point a, glm::vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

EditorScreen& EditorScreen::Attach(engine::World& world, MadeLevel level) {
  return ui_builder::OwnCanvas(world, "EditorCanvas", kSortingOrder).AddComponent<EditorScreen>(std::move(level));
}

EditorScreen* EditorScreen::Of(engine::World& world) { return world.FindObjectOfType<EditorScreen>(); }

// Reads and clears in one go, so that a press is acted on once. A second press before the request
// is taken replaces the first.
EditorRequest EditorScreen::TakeRequest() { return std::exchange(request_, EditorRequest::None); }

void EditorScreen::ShowMessage(const std::string& message) {
  message_ = message;
  RefreshLabels();
}

void EditorScreen::ShowVerdict(const std::vector<std::string>& lines) {
  if (!verdict_) return;
  // The lines are joined with breaks between them; an empty list clears the label.
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  verdict_->text = text;
}

void EditorScreen::Awake() {
  // Built before the finger callbacks are registered, because Down needs the palette and the
  // settings panel.
  BuildInterface();
  if (engine::FingerInput* fingers = world().services().Get<engine::FingerInput>()) {
    downs_ = fingers->OnFingerDown([this](const engine::Finger& f) { Down(f); });
    moves_ = fingers->OnFingerUpdate([this](const engine::Finger& f) { Move(f); });
    ups_ = fingers->OnFingerUp([this](const engine::Finger& f) { Up(f); });
  }
}

void EditorScreen::Update() {
  // Passed on each frame, so that the canvas follows a change of screen size.
  if (auto* canvas = object().GetComponent<engine::ui::Canvas>())
    canvas->SetScreenSize(GamePlatform::Of(world()).screenSize);
  if (dirty_) Rebuild();
}

glm::vec2 EditorScreen::CoursePoint(glm::vec2 screenPixels) const {
  return ScreenToCourse(world(), screenPixels, GamePlatform::Of(world()).screenSize);
}

void EditorScreen::BuildInterface() {
  engine::SceneObject& top = ui_builder::Piece(object(), "EditorTop", {0.5f, 1.0f}, {0.0f, -90.0f}, {1080.0f, 120.0f});
  const std::pair<const char*, EditorRequest> requests[] = {{"MAP", EditorRequest::Leave},
                                                            {"SAVE", EditorRequest::Save},
                                                            {"SHARE", EditorRequest::Share},
                                                            {"PLAY", EditorRequest::Play}};
  float x = -450.0f;
  for (const auto& [name, request] : requests) {
    // A plain copy for the lambda to capture: before C++20 a structured binding cannot be
    // captured.
    const EditorRequest asked = request;
    engine::ui::Text* label = nullptr;
    ui_builder::Button(
        top, name, name, {x, 0.0f}, {170.0f, 100.0f}, [this, asked] { request_ = asked; }, &label,
        asked == EditorRequest::Play ? kPlayColour : ui_builder::kButtonColour);
    label->fontSize = kSmallFont;
    x += 180.0f;
    // The places are -450 and -270, then -90 is moved on to 270, and the last is 450. These
    // numbers are exact in a float, so the equality test holds.
    if (x == -90.0f) x += 360.0f;  // the middle two places are the board's and the settings'
  }
  ui_builder::Button(
      top, "BOARD", "BOARD 1", {-90.0f, 0.0f}, {170.0f, 100.0f},
      [this] {
        // Goes round the boards: with three of them, index 2 is followed by 0. The level must have
        // at least one board, or the remainder would divide by zero.
        board_ = (board_ + 1) % static_cast<int>(level().boards.size());
        dirty_ = true;
      },
      &boardLabel_, kToolColour);
  boardLabel_->fontSize = kSmallFont;
  engine::ui::Text* settingsLabel = nullptr;
  ui_builder::Button(
      top, "SETTINGS", "SETTINGS", {90.0f, 0.0f}, {170.0f, 100.0f}, [this] { ShowSettings(true); }, &settingsLabel,
      kToolColour);
  settingsLabel->fontSize = kSmallFont;
  status_ = &ui_builder::Label(
      ui_builder::Piece(object(), "EditorStatus", {0.5f, 1.0f}, {0.0f, -200.0f}, {1040.0f, 70.0f}), "", kSmallFont);

  verdict_ = &ui_builder::Label(
      ui_builder::Piece(object(), "EditorVerdict", {0.5f, 1.0f}, {0.0f, -300.0f}, {1040.0f, 130.0f}), "", 28);
  engine::SceneObject& tools =
      ui_builder::Piece(object(), "EditorTools", {0.5f, 0.0f}, {0.0f, 400.0f}, {1080.0f, 110.0f});
  const std::pair<const char*, std::function<void()>> toolButtons[] = {
      {"UNDO", [this] { Edited(editor_.Undo()); }},
      {"REDO", [this] { Edited(editor_.Redo()); }},
      {"DELETE",
       [this] {
         if (auto s = editor_.selected()) Edited(editor_.Delete(*s));
       }},
      {"LESS",
       [this] {
         if (auto s = editor_.selected()) {
           const Piece& p = level().pieces[*s];
           // A kind whose number range ends above 0 is stepped by its number, the others by their
           // speed; MORE makes the same choice.
           Edited(TraitsOf(p.kind).numbers.max > 0 ? editor_.SetNumber(*s, p.number - 1)
                                                   : editor_.SetSpeed(*s, p.speed - SpeedStep(p.kind)));
         }
       }},
      {"MORE",
       [this] {
         if (auto s = editor_.selected()) {
           const Piece& p = level().pieces[*s];
           Edited(TraitsOf(p.kind).numbers.max > 0 ? editor_.SetNumber(*s, p.number + 1)
                                                   : editor_.SetSpeed(*s, p.speed + SpeedStep(p.kind)));
         }
       }},
  };
  // Five buttons 215 apart run from -430 to 430, which centres the row.
  x = -430.0f;
  for (const auto& [name, action] : toolButtons) {
    ui_builder::Button(tools, name, name, {x, 0.0f}, {200.0f, 100.0f}, action, nullptr, kToolColour);
    x += 215.0f;
  }

  engine::SceneObject& palette =
      ui_builder::Piece(object(), "EditorPalette", {0.5f, 0.0f}, {0.0f, 180.0f}, {1080.0f, 320.0f});
  int slot = 0;
  for (const PieceTraits& traits : Palette()) {
    const PieceKind kind = traits.kind;
    // Slots fill row by row. Slot 9 is column 1 of row 1, so x is -472.5 + 135 = -337.5 and y is
    // 100 - 100 = 0.
    const float px = -472.5f + 135.0f * static_cast<float>(slot % kPaletteColumns);
    const float py = 100.0f - 100.0f * static_cast<float>(slot / kPaletteColumns);
    engine::ui::Text* label = nullptr;
    engine::SceneObject& button = ui_builder::Button(
        palette, std::string(traits.name), std::string(traits.label), {px, py}, {128.0f, 92.0f},
        [this, kind] {
          // A tap drops the piece in the middle of what the board's camera shows.
          const MadeBoard& shown = level().boards[static_cast<std::size_t>(board_)];
          // The board is read at the tap and not when the button is made, so the piece goes to the
          // one then shown.
          Edited(editor_.Place(kind, shown.camera));
        },
        &label, kPaletteColour);
    label->fontSize = kSmallFont;
    // Down looks a button up here by its address to learn which kind a drag from the palette
    // carries.
    palette_[button.GetComponent<engine::ui::Button>()] = kind;
    ++slot;
  }

  // The settings, over everything while open.
  engine::SceneObject& panel = ui_builder::Filling(object(), "EditorSettings");
  panel.AddComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
  engine::SceneObject& box = ui_builder::Piece(panel, "Box", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f});
  box.AddComponent<engine::ui::Image>().color = {0.12f, 0.1f, 0.22f, 0.95f};
  ui_builder::Label(ui_builder::Piece(box, "Title", {0.5f, 0.5f}, {0.0f, 460.0f}, {860.0f, 110.0f}), "LEVEL SETTINGS",
                    70);
  struct Row {
    const char* name;
    std::function<void(int)> step;
  };
  // Each step gets -1 or 1: 40 balls become 35 or 45, a release of 0.50 becomes 0.45 or 0.55. The
  // editor may refuse the value, so the labels are filled from the level and not from what was
  // asked for.
  const Row rows[] = {
      {"BALLS", [this](int d) { Edited(editor_.SetBalls(level().balls + 5 * d)); }},
      {"PASS MARK", [this](int d) { Edited(editor_.SetPassMark(level().passMark + 5 * d)); }},
      {"INK", [this](int d) { Edited(editor_.SetInk(level().ink + d)); }},
      {"RELEASE", [this](int d) { Edited(editor_.SetReleaseInterval(level().releaseInterval + 0.05 * d)); }},
      {"BOARDS",
       [this](int d) {
         Edited(editor_.SetBoards(static_cast<int>(level().boards.size()) + d));
         board_ = std::min(board_, static_cast<int>(level().boards.size()) - 1);
       }},
  };
  float y = 300.0f;
  for (const Row& row : rows) {
    ui_builder::Label(
        ui_builder::Piece(box, std::string(row.name) + "Name", {0.5f, 0.5f}, {-230.0f, y}, {380.0f, 100.0f}), row.name,
        48);
    // The rows are local to this function while the buttons outlive it, so each lambda keeps its
    // own copy of the step.
    const auto step = row.step;
    ui_builder::Button(box, std::string(row.name) + "-", "-", {90.0f, y}, {110.0f, 100.0f}, [step] { step(-1); });
    // RefreshLabels finds the value label by this row name and passes over a name it does not
    // find, so the two lists of names must agree.
    values_[row.name] = &ui_builder::Label(
        ui_builder::Piece(box, std::string(row.name) + "Value", {0.5f, 0.5f}, {230.0f, y}, {160.0f, 100.0f}), "", 48);
    ui_builder::Button(box, std::string(row.name) + "+", "+", {370.0f, y}, {110.0f, 100.0f}, [step] { step(1); });
    y -= 140.0f;
  }
  ui_builder::Button(box, "CLOSE", "CLOSE", {0.0f, -440.0f}, {300.0f, 110.0f}, [this] { ShowSettings(false); });
  settings_ = engine::Ref<engine::SceneObject>(panel);
  // Starts closed. The call also fills the labels for the first time, so it comes after they have
  // been made.
  ShowSettings(false);
}

void EditorScreen::ShowSettings(bool shown) {
  if (settings_) settings_->SetActive(shown);
  RefreshLabels();
}

// Takes the result of an editor call. A refusal is shown until a later edit succeeds or another
// message replaces it; a call that changed nothing and gave no reason leaves the message alone.
// The view is marked dirty either way, since the rebuild is also what refreshes the status line.
void EditorScreen::Edited(bool changed) {
  if (!changed && !editor_.refusal().empty()) message_ = editor_.refusal();
  if (changed) message_.clear();
  // Undo, redo or a smaller board count can leave the index past the end: index 3 with two boards
  // left becomes 1.
  board_ = std::min(board_, static_cast<int>(level().boards.size()) - 1);
  dirty_ = true;
}

void EditorScreen::RefreshLabels() {
  const MadeLevel& made = level();
  if (status_) {
    std::string line = message_;
    // The summary of the level is shown only while no message is waiting.
    if (line.empty())
      line = made.name + " - " + std::to_string(made.pieces.size()) + " pieces - " +
             (made.proven ? "proven: its solution wins" : "not proven: PLAY and win it");
    status_->text = line;
  }
  if (boardLabel_) boardLabel_->text = "BOARD " + std::to_string(board_ + 1) + "/" + std::to_string(made.boards.size());
  auto set = [this](const char* name, const std::string& value) {
    if (auto found = values_.find(name); found != values_.end()) found->second->text = value;
  };
  set("BALLS", std::to_string(made.balls));
  set("PASS MARK", std::to_string(made.passMark));
  set("INK", std::to_string(made.ink));
  char interval[16];
  // snprintf cuts the text to the buffer and still terminates it, so a long number cannot run
  // over.
  std::snprintf(interval, sizeof interval, "%.2f s", made.releaseInterval);
  set("RELEASE", interval);
  set("BOARDS", std::to_string(made.boards.size()));
}

void EditorScreen::Rebuild() {
  // Cleared before the work, so that a view that cannot be built is not tried again on each frame;
  // the next edit tries anew.
  dirty_ = false;
  RefreshLabels();
  // The old view goes first, so that two copies of the course are not in the world together. If
  // the build fails below, the course stays empty.
  if (view_) world().DestroyImmediate(*view_);
  const auto& resources = GamePlatform::Of(world()).resources;
  if (!resources) return;
  // Each view is its own resource: the loader keeps what it read under a path for the run.
  const std::string path = "Maps/editing" + std::to_string(++viewVersion_);
  // The view is written in memory, supplied under the path and loaded like a content file. The
  // path serves this one load and is forgotten at once.
  resources->Supply(path, WriteMadeLevelView(level(), editor_.selected()));
  const auto view = resources->Load<engine::Template>(path);
  resources->Forget(path);
  if (!view) {
    engine::LogError("editor: the course view cannot be built: " + resources->LastError());
    return;
  }
  engine::SceneObject& root = engine::Instantiate(*view, world());
  view_ = engine::Ref<engine::SceneObject>(root);
  // The camera is placed at each rebuild, which is how a change of board brings the other board
  // into view.
  if (engine::Camera* camera = engine::Camera::Main(world())) {
    const MadeBoard& shown = level().boards[static_cast<std::size_t>(board_)];
    camera->transform().SetPosition({shown.camera.x, shown.camera.y, kCameraDistance});
  }
}

// Decides what the finger has taken hold of: first the handles of the selected piece, then a
// piece, then the tube of the shown board. Handles come first because they may lie over another
// piece. While a drag is under way other fingers are ignored, and so is the course while the
// settings are open.
void EditorScreen::Down(const engine::Finger& finger) {
  if (drag_ != Drag::None || (settings_ && settings_->activeSelf())) return;
  dragFinger_ = finger.index;
  if (finger.startedOverGui) {
    const engine::ui::Button* button = engine::ui::ButtonAt(world(), finger.screenPosition);
    if (const auto found = palette_.find(button); found != palette_.end()) {
      drag_ = Drag::Palette;
      dragKind_ = found->second;
    }
    // Other buttons act by themselves. No drag is started for them, so Move ignores this finger
    // and Up has no gesture to close.
    return;
  }
  const glm::vec2 at = CoursePoint(finger.screenPosition);
  const MadeLevel& made = level();
  if (const auto selected = editor_.selected()) {
    for (const auto& [handle, where] : SelectionHandles(made.pieces[*selected])) {
      if (Distance(where, at) > kHandleReach) continue;
      drag_ = handle == HandleKind::Turn ? Drag::Turn : handle == HandleKind::Size ? Drag::Size : Drag::SecondPoint;
      // Opens the gesture that Up closes when the finger lifts; the small changes made by Move
      // fall between the two.
      editor_.BeginGesture();
      return;
    }
  }
  if (const auto piece = editor_.PieceAt(ToPoint(at))) {
    editor_.Select(piece);
    drag_ = Drag::Piece;
    // The offset from finger to centre, added back in Move so that the piece does not jump. Taken
    // at x 1.2 with its centre at 1.0, it keeps an offset of -0.2.
    grab_ = glm::vec2(made.pieces[*piece].at.x, made.pieces[*piece].at.y) - at;
    editor_.BeginGesture();
    // The view is written with the selection in it, so selecting alone already needs a rebuild.
    dirty_ = true;
    return;
  }
  const MadeBoard& shown = made.boards[static_cast<std::size_t>(board_)];
  if (Distance(shown.tube, at) <= kTubeReach) {
    drag_ = Drag::Tube;
    grab_ = glm::vec2(shown.tube.x, shown.tube.y) - at;
    editor_.BeginGesture();
    return;
  }
  // A touch on empty course drops the selection and lets go of the finger, so its later moves do
  // nothing.
  editor_.Select(std::nullopt);
  dirty_ = true;
  dragFinger_ = -1;
}

void EditorScreen::Move(const engine::Finger& finger) {
  // A drag from the palette changes nothing on the way; its piece is placed when the finger lifts.
  if (finger.index != dragFinger_ || finger.down || drag_ == Drag::None || drag_ == Drag::Palette) return;
  const glm::vec2 at = CoursePoint(finger.screenPosition);
  // Asked for anew on each move, as an edit in between may have removed the selected piece.
  const auto selected = editor_.selected();
  bool changed = false;
  switch (drag_) {
    case Drag::Piece:
      if (selected) changed = editor_.Move(*selected, ToPoint(at + grab_));
      break;
    case Drag::SecondPoint:
      if (selected) changed = editor_.MoveSecondPoint(*selected, ToPoint(at));
      break;
    case Drag::Turn:
      if (selected) {
        const Piece& p = level().pieces[*selected];
        // The turn handle stands above the piece: its angle is the finger's round the centre, less a right angle.
        const double degrees = std::atan2(at.y - p.at.y, at.x - p.at.x) * 180.0 / M_PI - 90.0;
        // A finger straight above the centre gives 90 - 90 = 0 degrees, and one straight to the
        // right gives 0 - 90 = -90.
        changed = editor_.Rotate(*selected, degrees);
      }
      break;
    case Drag::Size:
      if (selected) {
        const Piece& p = level().pieces[*selected];
        // The size spans both sides of the centre, so it is twice the finger's distance: 0.75 away
        // gives 1.5.
        changed = editor_.Resize(*selected, 2.0 * std::hypot(at.x - p.at.x, at.y - p.at.y));
      }
      break;
    case Drag::Tube: changed = editor_.MoveTube(static_cast<std::size_t>(board_), ToPoint(at + grab_)); break;
    default: break;
  }
  // Only sets the flag: a move without effect must not clear what an earlier one in the same frame
  // has marked.
  if (changed) dirty_ = true;
}

void EditorScreen::Up(const engine::Finger& finger) {
  if (finger.index != dragFinger_) return;
  // Let go over the interface, the finger places nothing here. A tap on a palette button is left
  // to the button's own action, which would otherwise add a second piece.
  if (drag_ == Drag::Palette && !engine::ui::IsOverInterface(world(), finger.screenPosition))
    Edited(editor_.Place(dragKind_, ToPoint(CoursePoint(finger.screenPosition))));
  // A palette drag opened no gesture, so there is none to end.
  if (drag_ != Drag::Palette && drag_ != Drag::None) editor_.EndGesture();
  drag_ = Drag::None;
  dragFinger_ = -1;
  dirty_ = true;
}

}  // namespace game
