#pragma once
// A level as the editor holds it: its settings, its boards (each with its camera and its exit tube), the pieces
// placed from the palette and the solution a win recorded. It is written as a level file of the content's own
// format (what the game's loader reads), and read back from one, so a file the editor wrote opens again exactly.

#include <optional>
#include <string>
#include <vector>

#include "game/editor/palette.h"
#include "game/game/level_solution.h"

namespace game {

struct Point {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Point&) const = default;
};

struct Piece {
  PieceKind kind = PieceKind::Ledge;
  Point at;             // its centre; a seesaw's or paddle's pin; a portal's entrance; a mover's first stop
  double angle = 0.0;   // degrees, counter-clockwise
  double length = 1.0;  // its one size (PieceTraits::length)
  int number = 0;       // a door's number
  Point to;             // a portal's exit; a mover's second stop
  double speed = 0.0;   // a mover's units/s; a paddle's degrees/s
  bool operator==(const Piece&) const = default;
};

// One board (sub-level): what its camera looks at and where its balls pour from.
struct MadeBoard {
  Point camera;
  Point tube;
  bool operator==(const MadeBoard&) const = default;
};

struct MadeLevel {
  static constexpr int kMaxBoards = 3;
  static constexpr double kBoardSpacing = 6.0;  // how far apart the boards are laid out, side by side

  std::string name = "My level";
  int balls = 50;
  int passMark = 30;
  int ink = 8;  // every board's ink, in world units of stroke length
  double releaseInterval = 0.15;
  std::vector<MadeBoard> boards{DefaultBoard(0)};
  std::vector<Piece> pieces;
  // A win's strokes (none, when it won undrawn); the level is proven once a win recorded them.
  bool proven = false;
  std::vector<SolutionStroke> solution;

  static MadeBoard DefaultBoard(int index);
};

// A new level: one board, its tube, a goal box below.
MadeLevel NewMadeLevel();

// The level file's text: the content's level format, with 1-space indentation and, once proven, the solution
// beside the root;
// `compact`: on one line, for a share code.
std::string WriteMadeLevel(const MadeLevel& level, bool compact = false);

// What the editor shows of the level: the file's objects with only what draws them (no physics, no game parts), and
// the handles of the selected piece (game/editor/level_editor.h) as small spheres.
std::string WriteMadeLevelView(const MadeLevel& level, std::optional<std::size_t> selected);

// Reads a level file the editor wrote. Refuses, with the JSON place and what was expected there, anything the
// editor cannot have written: an object that is no palette piece, a size, number or setting out of its range.
struct MadeLevelRead {
  std::optional<MadeLevel> level;
  std::string error;
};
MadeLevelRead ReadMadeLevel(const std::string& text);

}  // namespace game
