#pragma once
// The course pieces a player can place in the editor, with the sizes each may take: the only things a made level
// (or a pasted code) may hold besides its boards' tubes and cameras.

#include <optional>
#include <span>
#include <string_view>

namespace game {

enum class PieceKind {
  Ledge,
  Wall,
  Post,
  DoorMultiply,
  DoorAdd,
  DoorSubtract,
  PortalPair,
  EnterTube,
  GoalBox,
  KillPool,
  Fire,
  Seesaw,
  Mover,
  Paddle,
  Bumper,
  Conveyor,
  Lever,
  PressurePlate,
  TippingBucket,
  BreakablePlank,
  Fan,
  Magnet,
};

struct Range {
  double min;
  double max;
  bool Holds(double value) const { return value >= min && value <= max; }
};

// What a palette entry is and what it may be set to. `length` is the piece's one size: a ledge's or seesaw's
// length, a wall's or post's height, a door's, pool's or fire's width, a paddle's blade, a mover's plank.
struct PieceTraits {
  PieceKind kind;
  std::string_view name;   // in object names and on the palette's button
  std::string_view label;  // what the palette shows
  double length;           // when placed
  Range lengths;           // 0..0 for pieces of one size
  bool turns;              // takes an angle
  int number;              // a door's number when placed (0 for pieces without one)
  Range numbers;
  // A mover's, bumper's or belt's units/s, a paddle's degrees/s, a fan's wind or a magnet's pull when placed.
  double speed;
  Range speeds;
  bool twoPoints;  // a portal's exit, a mover's second stop, a pressure plate's gate
};

std::span<const PieceTraits> Palette();
const PieceTraits& TraitsOf(PieceKind kind);
std::optional<PieceKind> PieceKindNamed(std::string_view name);

// Where the editor snaps what it places, moves, resizes and turns.
inline constexpr double kSnapStep = 0.05;   // world units
inline constexpr double kSnapAngle = 15.0;  // degrees
double SnapLength(double value);
double SnapAngle(double degrees);

}  // namespace game
