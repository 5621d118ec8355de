/*
 * Turns each change the player asks for into a new state of one level. An edit copies level_,
 * alters the copy within the limits and hands it to Edit, which stops a change that changes
 * nothing, keeps the old level for undo, clears redo and forgets the recorded solution. A request
 * that cannot be met goes to Refuse instead and leaves the level alone. Undo and Redo move whole
 * levels between two stacks, and a gesture folds its edits into one step.
 */
#include "game/editor/level_editor.h"

#include <algorithm>
#include <cmath>

#include "game/game/level.h"

namespace game {
namespace {

constexpr double kReach = 60.0;  // how far from the origin a point may go (the level file's own limit is wider)
constexpr double kTapReach = 0.3;

// Each coordinate is held to -30 .. 30, half of kReach either way, and then put on the grid: an x
// of 45 ends as SnapLength(30).
Point Snap(Point at) {
  return {SnapLength(std::clamp(at.x, -kReach / 2, kReach / 2)), SnapLength(std::clamp(at.y, -kReach / 2, kReach / 2))};
}

double Clamp(double value, Range range) { return std::clamp(value, range.min, range.max); }

// Projects p onto the line and holds t to 0 .. 1, so past an end the distance is to that end: with
// a (0, 0), b (2, 0) and p (3, 0), t is 1.5, held to 1, and the result is 1. A segment of no
// length measures to a.
double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double span = dx * dx + dy * dy;
  const double t = span > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / span, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The line a piece's body lies along, for picking it.
std::pair<Point, Point> Body(const Piece& piece) {
  // A wall or post runs along its own up, the others along their own right, both turned by the
  // angle. A kind without a length range gets half 0, so it is picked as a point.
  const double radians = piece.angle * M_PI / 180.0;
  const bool upright = piece.kind == PieceKind::Wall || piece.kind == PieceKind::Post;
  const double half = TraitsOf(piece.kind).lengths.max > 0 ? piece.length / 2 : 0.0;
  const double dx = upright ? -std::sin(radians) * half : std::cos(radians) * half;
  const double dy = upright ? std::cos(radians) * half : std::sin(radians) * half;
  return {{piece.at.x - dx, piece.at.y - dy}, {piece.at.x + dx, piece.at.y + dy}};
}

}  // namespace

LevelEditor::LevelEditor(MadeLevel level) : level_(std::move(level)) {}

bool LevelEditor::Edit(const MadeLevel& changed) {
  refusal_.clear();
  // The comparison leaves out solution and proven, so setting a value the level already has costs
  // no undo step and keeps the proof.
  if (changed.pieces == level_.pieces && changed.boards == level_.boards && changed.balls == level_.balls &&
      changed.passMark == level_.passMark && changed.ink == level_.ink &&
      changed.releaseInterval == level_.releaseInterval && changed.name == level_.name)
    return false;
  // Outside a gesture each edit records the level before it; inside one only the first does, so a
  // drag through ten places leaves one entry, the level from before the drag.
  if (!gesture_ || !gestureRecorded_) {
    undo_.push_back(level_);
    if (undo_.size() > kHistory) undo_.erase(undo_.begin());
    gestureRecorded_ = gesture_;
  }
  redo_.clear();
  level_ = changed;
  level_.solution.clear();
  level_.proven = false;
  // The selection is an index, so it is dropped when the piece list has become too short for it.
  if (selected_ && *selected_ >= level_.pieces.size()) selected_.reset();
  return true;
}

bool LevelEditor::Refuse(std::string why) {
  refusal_ = std::move(why);
  return false;
}

Piece* LevelEditor::PieceOrRefuse(std::size_t piece) {
  if (piece >= level_.pieces.size()) {
    Refuse("there is no piece " + std::to_string(piece));
    return nullptr;
  }
  return &level_.pieces[piece];
}

bool LevelEditor::Place(PieceKind kind, Point at) {
  const PieceTraits& traits = TraitsOf(kind);
  if (kind == PieceKind::GoalBox && std::any_of(level_.pieces.begin(), level_.pieces.end(),
                                                [](const Piece& p) { return p.kind == PieceKind::GoalBox; }))
    return Refuse("a level has one goal box: move the one it has");
  if (level_.pieces.size() >= 200) return Refuse("a level holds at most 200 pieces");
  Piece piece;
  piece.kind = kind;
  piece.at = Snap(at);
  piece.length = traits.length;
  piece.number = traits.number;
  piece.speed = traits.speed;
  // Before snapping, a portal pair at (0, 0) gets its exit at (1.5, -1) and a mover its stop at
  // (0, 1).
  if (traits.twoPoints)
    piece.to = Snap({at.x + (kind == PieceKind::Mover ? 0.0 : 1.5), at.y + (kind == PieceKind::Mover ? 1.0 : -1.0)});
  MadeLevel changed = level_;
  changed.pieces.push_back(piece);
  // The list has grown by one, so Edit always takes this change, and the last index is the new
  // piece.
  Edit(changed);
  selected_ = level_.pieces.size() - 1;
  return true;
}

// Only a mover carries its second point along; a portal's exit stays where it is when the entrance
// moves.
bool LevelEditor::Move(std::size_t index, Point at) {
  if (!PieceOrRefuse(index)) return false;
  MadeLevel changed = level_;
  Piece& piece = changed.pieces[index];
  const Point snapped = Snap(at);
  // A mover's rail goes with it: its second stop keeps its place relative to the first.
  if (piece.kind == PieceKind::Mover)
    piece.to = Snap({piece.to.x + snapped.x - piece.at.x, piece.to.y + snapped.y - piece.at.y});
  piece.at = snapped;
  return Edit(changed);
}

bool LevelEditor::MoveSecondPoint(std::size_t index, Point at) {
  Piece* piece = PieceOrRefuse(index);
  if (!piece) return false;
  if (!TraitsOf(piece->kind).twoPoints) return Refuse(std::string(TraitsOf(piece->kind).name) + " has one point");
  MadeLevel changed = level_;
  changed.pieces[index].to = Snap(at);
  // Compared after snapping, since two different points can land on the same grid place.
  if (changed.pieces[index].to == changed.pieces[index].at) return Refuse("the two points must differ");
  return Edit(changed);
}

// takes is a plain function pointer, so the lambdas given for it capture nothing; change may
// capture the new value.
bool LevelEditor::ChangePiece(std::size_t index, bool (*takes)(const PieceTraits&), const char* refusal,
                              const std::function<void(Piece&, const PieceTraits&)>& change) {
  Piece* piece = PieceOrRefuse(index);
  if (!piece) return false;
  const PieceTraits& traits = TraitsOf(piece->kind);
  if (!takes(traits)) return Refuse(std::string(traits.name) + " " + refusal);
  MadeLevel changed = level_;
  change(changed.pieces[index], traits);
  return Edit(changed);
}

bool LevelEditor::Rotate(std::size_t index, double degrees) {
  return ChangePiece(
      index, [](const PieceTraits& traits) { return traits.turns; }, "does not turn",
      [degrees](Piece& piece, const PieceTraits&) { piece.angle = SnapAngle(degrees); });
}

bool LevelEditor::Resize(std::size_t index, double length) {
  return ChangePiece(
      index, [](const PieceTraits& traits) { return traits.lengths.max > 0; }, "has one size",
      [length](Piece& piece, const PieceTraits& traits) { piece.length = SnapLength(Clamp(length, traits.lengths)); });
}

bool LevelEditor::SetNumber(std::size_t index, int number) {
  return ChangePiece(
      index, [](const PieceTraits& traits) { return traits.numbers.max > 0; }, "has no number",
      [number](Piece& piece, const PieceTraits& traits) {
        piece.number = static_cast<int>(Clamp(number, traits.numbers));
      });
}

bool LevelEditor::SetSpeed(std::size_t index, double speed) {
  return ChangePiece(
      index, [](const PieceTraits& traits) { return traits.speeds.max > 0; }, "does not move",
      [speed](Piece& piece, const PieceTraits& traits) { piece.speed = SnapLength(Clamp(speed, traits.speeds)); });
}

bool LevelEditor::Delete(std::size_t index) {
  if (!PieceOrRefuse(index)) return false;
  MadeLevel changed = level_;
  changed.pieces.erase(changed.pieces.begin() + static_cast<std::ptrdiff_t>(index));
  // Later pieces move down by one index, so a kept selection could point at a different piece.
  selected_.reset();
  return Edit(changed);
}

bool LevelEditor::SetName(const std::string& name) {
  if (name.empty() || name.size() > 40) return Refuse("a level's name has 1 to 40 characters");
  MadeLevel changed = level_;
  changed.name = name;
  return Edit(changed);
}

bool LevelEditor::SetBalls(int balls) {
  MadeLevel changed = level_;
  changed.balls = std::clamp(balls, Level::kBallLimits.min, Level::kBallLimits.max);
  return Edit(changed);
}

bool LevelEditor::SetPassMark(int passMark) {
  MadeLevel changed = level_;
  changed.passMark = std::clamp(passMark, Level::kPassLimits.min, Level::kPassLimits.max);
  return Edit(changed);
}

bool LevelEditor::SetInk(int ink) {
  MadeLevel changed = level_;
  changed.ink = std::clamp(ink, Level::kInkLimits.min, Level::kInkLimits.max);
  return Edit(changed);
}

bool LevelEditor::SetReleaseInterval(double seconds) {
  MadeLevel changed = level_;
  // Clamped first, then rounded to hundredths: 1.234 becomes 1.23 when the limits allow it.
  changed.releaseInterval =
      std::round(std::clamp(seconds, double{Level::kMinInterval}, double{Level::kMaxInterval}) * 100.0) / 100.0;
  return Edit(changed);
}

bool LevelEditor::SetBoards(int boards) {
  boards = std::clamp(boards, 1, MadeLevel::kMaxBoards);
  MadeLevel changed = level_;
  while (static_cast<int>(changed.boards.size()) > boards) changed.boards.pop_back();
  while (static_cast<int>(changed.boards.size()) < boards)
    changed.boards.push_back(MadeLevel::DefaultBoard(static_cast<int>(changed.boards.size())));
  return Edit(changed);
}

bool LevelEditor::MoveCamera(std::size_t board, Point at) {
  if (board >= level_.boards.size()) return Refuse("there is no board " + std::to_string(board + 1));
  MadeLevel changed = level_;
  changed.boards[board].camera = Snap(at);
  return Edit(changed);
}

bool LevelEditor::MoveTube(std::size_t board, Point at) {
  if (board >= level_.boards.size()) return Refuse("there is no board " + std::to_string(board + 1));
  MadeLevel changed = level_;
  changed.boards[board].tube = Snap(at);
  return Edit(changed);
}

bool LevelEditor::Undo() {
  if (undo_.empty()) return Refuse("nothing to undo");
  // Whole levels are kept, solution and proof included, so undoing an edit to a proven level makes
  // it proven again.
  redo_.push_back(level_);
  level_ = undo_.back();
  undo_.pop_back();
  if (selected_ && *selected_ >= level_.pieces.size()) selected_.reset();
  refusal_.clear();
  return true;
}

bool LevelEditor::Redo() {
  if (redo_.empty()) return Refuse("nothing to redo");
  // No trimming is needed: the two stacks only hand entries to each other and Edit empties redo,
  // so together they hold at most kHistory.
  undo_.push_back(level_);
  level_ = redo_.back();
  redo_.pop_back();
  if (selected_ && *selected_ >= level_.pieces.size()) selected_.reset();
  refusal_.clear();
  return true;
}

void LevelEditor::BeginGesture() {
  gesture_ = true;
  gestureRecorded_ = false;
}

void LevelEditor::EndGesture() { gesture_ = gestureRecorded_ = false; }

// The turn handle stands 0.5 along the piece's own up: above it at angle 0, to its left at 90. The
// size handle is the second end of Body, so it follows length and angle.
std::vector<std::pair<HandleKind, Point>> SelectionHandles(const Piece& piece) {
  const PieceTraits& traits = TraitsOf(piece.kind);
  std::vector<std::pair<HandleKind, Point>> handles;
  const double radians = piece.angle * M_PI / 180.0;
  if (traits.turns)
    handles.push_back({HandleKind::Turn, {piece.at.x - 0.5 * std::sin(radians), piece.at.y + 0.5 * std::cos(radians)}});
  if (traits.lengths.max > 0) handles.push_back({HandleKind::Size, Body(piece).second});
  if (traits.twoPoints) handles.push_back({HandleKind::SecondPoint, piece.to});
  return handles;
}

void LevelEditor::Select(std::optional<std::size_t> piece) {
  selected_ = piece && *piece < level_.pieces.size() ? piece : std::nullopt;
}

std::optional<std::size_t> LevelEditor::PieceAt(Point at) const {
  std::optional<std::size_t> best;
  double bestDistance = kTapReach;
  for (std::size_t i = 0; i < level_.pieces.size(); ++i) {
    const Piece& piece = level_.pieces[i];
    const auto [a, b] = Body(piece);
    double distance = DistanceToSegment(at, a, b);
    if (TraitsOf(piece.kind).twoPoints) distance = std::min(distance, std::hypot(at.x - piece.to.x, at.y - piece.to.y));
    // With <= a later piece wins a tie, and one exactly kTapReach away still counts.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void LevelEditor::RecordSolution(std::vector<SolutionStroke> strokes) {
  // Does not go through Edit, which would clear the solution and add an undo step.
  level_.solution = std::move(strokes);
  level_.proven = true;
}

}  // namespace game
