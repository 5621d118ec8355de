#pragma once
// The editing session over one made level: placing from the palette, moving, turning, resizing and deleting
// pieces, the level's settings, undo and redo. Everything placed or moved snaps (kSnapStep, kSnapAngle), and every
// value is held to what the palette and the level's limits allow. Any edit drops the recorded solution: the course
// it won is gone, so the level must be won again to be proven.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/made_level.h"

namespace game {

class LevelEditor {
 public:
  explicit LevelEditor(MadeLevel level = NewMadeLevel());

  const MadeLevel& level() const { return level_; }
  std::optional<std::size_t> selected() const { return selected_; }
  // Why the last edit was refused; empty after one that was done.
  const std::string& refusal() const { return refusal_; }

  // Each edit returns whether it changed the level (false with refusal() set when it was refused).
  bool Place(PieceKind kind, Point at);  // and selects it; a portal's exit and a mover's stop come beside it
  bool Move(std::size_t piece, Point at);
  bool MoveSecondPoint(std::size_t piece, Point at);  // a portal's exit, a mover's second stop
  bool Rotate(std::size_t piece, double degrees);
  bool Resize(std::size_t piece, double length);
  bool SetNumber(std::size_t piece, int number);
  bool SetSpeed(std::size_t piece, double speed);
  bool Delete(std::size_t piece);

  bool SetName(const std::string& name);
  bool SetBalls(int balls);
  bool SetPassMark(int passMark);
  bool SetInk(int ink);
  bool SetReleaseInterval(double seconds);
  bool SetBoards(int boards);  // 1 to MadeLevel::kMaxBoards; a new board comes to the right with its camera and tube
  bool MoveCamera(std::size_t board, Point at);
  bool MoveTube(std::size_t board, Point at);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // The edits between these two are one step of undo: a drag that moves a piece through many places.
  void BeginGesture();
  void EndGesture();

  void Select(std::optional<std::size_t> piece);
  // The piece under a course point (the nearest within reach of its body), for a tap.
  std::optional<std::size_t> PieceAt(Point at) const;

  // A win's strokes: the level is proven. Not an edit (undo goes back past edits, not past a win).
  void RecordSolution(std::vector<SolutionStroke> strokes);

 private:
  bool Edit(const MadeLevel& changed);
  bool Refuse(std::string why);
  Piece* PieceOrRefuse(std::size_t piece);
  // An edit of one piece, refused (its name and `refusal`) when its palette entry does not `take` it.
  bool ChangePiece(std::size_t index, bool (*takes)(const PieceTraits&), const char* refusal,
                   const std::function<void(Piece&, const PieceTraits&)>& change);

  static constexpr std::size_t kHistory = 200;
  MadeLevel level_;
  std::optional<std::size_t> selected_;
  std::vector<MadeLevel> undo_;
  std::vector<MadeLevel> redo_;
  std::string refusal_;
  bool gesture_ = false;
  bool gestureRecorded_ = false;  // the gesture's one undo step is on the stack
};

// The handles a selected piece shows, and where: turn (above its centre), size (at its end), its second point.
enum class HandleKind { Turn, Size, SecondPoint };
std::vector<std::pair<HandleKind, Point>> SelectionHandles(const Piece& piece);

}  // namespace game
