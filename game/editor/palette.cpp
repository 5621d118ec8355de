/*
 * Holds the table of placeable pieces and the rounding for sizes and angles. One constant array
 * answers every lookup here: the whole table as a span, an entry by its kind, or a kind by its
 * name. The two snap functions read neither the table nor any state, so they do not keep a value
 * inside a piece's ranges.
 */
#include "game/editor/palette.h"

#include <array>
#include <cmath>

namespace game {
namespace {

// As a Range this holds exactly 0, which fits a number or speed of 0. A one-size piece keeps a
// real length beside it, such as the portal's 0.5, which this range does not hold.
constexpr Range kNone{0, 0};
// Rows are filled by position, in the order of PieceTraits' fields. The Mover's row reads: length
// 0.8 within 0.3 to 3, turns, no number, speed 0.8 within 0.1 to 4, two points. The first row
// doubles as the fallback of TraitsOf.
constexpr std::array kPalette{
    PieceTraits{PieceKind::Ledge, "Ledge", "LEDGE", 1.0, {0.2, 6.0}, true, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::Wall, "Wall", "WALL", 1.5, {0.3, 6.0}, true, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::Post, "Post", "POST", 0.5, {0.1, 1.5}, false, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::DoorMultiply, "DoorMultiply", "X", 0.5, {0.3, 1.5}, false, 2, {2, 10}, 0, kNone, false},
    PieceTraits{PieceKind::DoorAdd, "DoorAdd", "+", 0.5, {0.3, 1.5}, false, 10, {1, 100}, 0, kNone, false},
    PieceTraits{PieceKind::DoorSubtract, "DoorSubtract", "-", 0.5, {0.3, 1.5}, false, 10, {1, 100}, 0, kNone, false},
    PieceTraits{PieceKind::PortalPair, "PortalPair", "PORTAL", 0.5, kNone, false, 0, kNone, 0, kNone, true},
    PieceTraits{PieceKind::EnterTube, "EnterTube", "TO NEXT", 0.5, kNone, false, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::GoalBox, "GoalBox", "GOAL", 0.9, kNone, false, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::KillPool, "KillPool", "POOL", 0.6, {0.3, 4.0}, false, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::Fire, "Fire", "FIRE", 0.6, {0.3, 3.0}, false, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::Seesaw, "Seesaw", "SEESAW", 2.0, {0.6, 4.0}, true, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::Mover, "Mover", "MOVER", 0.8, {0.3, 3.0}, true, 0, kNone, 0.8, {0.1, 4.0}, true},
    PieceTraits{PieceKind::Paddle, "Paddle", "PADDLE", 1.0, {0.3, 3.0}, true, 0, kNone, 90, {-360, 360}, false},
    PieceTraits{PieceKind::Bumper, "Bumper", "SPRING", 0.8, {0.3, 2.0}, true, 0, kNone, 5, {1, 30}, false},
    PieceTraits{PieceKind::Conveyor, "Conveyor", "BELT", 1.5, {0.5, 6.0}, true, 0, kNone, 1.5, {-20, 20}, false},
    PieceTraits{PieceKind::Lever, "Lever", "LEVER", 1.2, {0.4, 4.0}, true, 0, kNone, 0, kNone, false},
    PieceTraits{PieceKind::PressurePlate, "PressurePlate", "PLATE", 0.6, {0.3, 2.0}, false, 0, kNone, 0, kNone, true},
    PieceTraits{PieceKind::TippingBucket, "TippingBucket", "BUCKET", 0.8, kNone, false, 10, {1, 50}, 0, kNone, false},
    PieceTraits{
        PieceKind::BreakablePlank, "BreakablePlank", "BREAKS", 1.0, {0.3, 6.0}, true, 3, {1, 20}, 0, kNone, false},
    PieceTraits{PieceKind::Fan, "Fan", "FAN", 1.0, {0.3, 4.0}, true, 0, kNone, 12, {1, 100}, false},
    PieceTraits{PieceKind::Magnet, "Magnet", "MAGNET", 1.0, {0.3, 4.0}, false, 0, kNone, 30, {1, 1000}, false},
};

}  // namespace

std::span<const PieceTraits> Palette() { return kPalette; }

const PieceTraits& TraitsOf(PieceKind kind) {
  for (const PieceTraits& traits : kPalette)
    if (traits.kind == kind) return traits;
  // A kind without a row gets the ledge's traits, so the returned reference is valid for any
  // value.
  return kPalette.front();
}

// The match is exact and goes by name, not label: "Bumper" is found, "SPRING" gives nullopt.
std::optional<PieceKind> PieceKindNamed(std::string_view name) {
  for (const PieceTraits& traits : kPalette)
    if (traits.name == name) return traits.kind;
  return std::nullopt;
}

// Rounded to three decimals as well: a snapped value must write and read back as the same number.
double SnapLength(double value) { return std::round(std::round(value / kSnapStep) * kSnapStep * 1000.0) / 1000.0; }

// The result lies above -180 and up to 180. fmod keeps the sign of its input, so both corrections
// are needed: 270 becomes -90, and -180 becomes 180, which leaves one spelling for each direction.
double SnapAngle(double degrees) {
  double snapped = std::round(degrees / kSnapAngle) * kSnapAngle;
  snapped = std::fmod(snapped, 360.0);
  if (snapped > 180.0) snapped -= 360.0;
  if (snapped <= -180.0) snapped += 360.0;
  return snapped + 0.0;  // no -0 in a file
}

}  // namespace game
