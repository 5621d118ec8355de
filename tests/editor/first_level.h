#pragma once
// A first level made in the editor: the new level's tube and goal box, a ledge under the tube, a post in the gap
// beyond it, a second ledge down to the goal box and a wall behind it; won by one stroke across the gap that falls
// onto the post and the second ledge and becomes the bridge.

#include "game/editor/level_editor.h"

namespace testing_support {

inline game::LevelEditor FirstLevelEditor() {
  game::LevelEditor editor;
  editor.MoveCamera(0, {0.25, 0.2});
  editor.MoveTube(0, {-1.35, 2.0});
  editor.Move(0, {1.95, -0.75});  // the goal box
  editor.Place(game::PieceKind::Ledge, {-1.15, 1.35});
  editor.Rotate(1, -15);
  editor.Resize(1, 1.3);
  editor.Place(game::PieceKind::Post, {-0.2, 0.35});
  editor.Resize(2, 1.0);
  editor.Place(game::PieceKind::Ledge, {1.0, 0.45});
  editor.Rotate(3, -15);
  editor.Resize(3, 1.3);
  editor.Place(game::PieceKind::Wall, {2.5, -0.1});
  editor.Resize(4, 1.9);
  editor.SetInk(6);
  return editor;
}

// The stroke that wins it.
inline std::vector<game::SolutionStroke> FirstLevelSolution() { return {{0, 0.3, {{-0.6, 1.05}, {0.8, 0.85}}}}; }

inline game::MadeLevel FirstLevel() {
  game::LevelEditor editor = FirstLevelEditor();
  editor.RecordSolution(FirstLevelSolution());
  return editor.level();
}

// Every palette piece once, side by side, with a second board: what the writer makes of each must load, read back
// and start.
inline game::MadeLevel EveryPieceLevel() {
  game::LevelEditor editor;
  double x = -2.0;
  for (const game::PieceTraits& traits : game::Palette()) {
    if (traits.kind != game::PieceKind::GoalBox) editor.Place(traits.kind, {x, 0.5});
    x += 0.3;
  }
  editor.SetBoards(2);
  editor.Rotate(1, 30);
  editor.SetNumber(4, 3);
  return editor.level();
}

}  // namespace testing_support
