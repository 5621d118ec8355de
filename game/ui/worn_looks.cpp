/*
 * Looks up the worn ink separately for boards and for bars and sets it on those found in the
 * world, while balls are told to dress themselves. Without a catalogue nothing is changed.
 */
#include "game/ui/worn_looks.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/course/ball.h"
#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_2d_helper.h"
#include "game/economy/wardrobe.h"

namespace game {

void WearChosenLooks(engine::World& world) {
  const Wardrobe& wardrobe = Wardrobe::Of(world);
  if (!wardrobe.catalogue()) return;
  for (Ball* ball : world.FindObjectsOfType<Ball>()) ball->Dress();
  if (const auto pencil = wardrobe.InkMaterial(false))
    for (Line2dHelper* board : world.FindObjectsOfType<Line2dHelper>()) board->mat = pencil;
  // With no material for bars, each one keeps the material it has.
  const auto bars = wardrobe.InkMaterial(true);
  for (Draw3DLine* bar : world.FindObjectsOfType<Draw3DLine>()) {
    if (bar->object().name() != "3DLine") continue;  // the solids, not their collider pieces
    if (auto* renderer = bar->object().GetComponent<engine::MeshRenderer>(); renderer && bars)
      renderer->material = bars;
  }
}

}  // namespace game
