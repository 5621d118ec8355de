/*
 * Puts the drawing components into the component registry under fixed names and ties field names
 * to their members. Those strings are separate from the C++ names, so renaming a member here
 * leaves its registered name as it was, and a new member stays unknown to the registry until it
 * gets a Field line.
 */
#include "game/drawing/drawing_components.h"

#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_2d_helper.h"
#include "game/drawing/line_3d.h"
#include "game/drawing/line_3d_manager.h"
#include "game/drawing/line_helper.h"

namespace game {

void RegisterDrawingComponents(engine::ComponentRegistry& registry) {
  registry.Register<Line3dManager>("Line3dManager");
  // Line solids are built by code; registered so that they can be cloned and shown in content.
  registry.Register<Draw3DLine>("Draw3DLine")
      .Field("Y_width", &Draw3DLine::Y_width)
      .Field("Z_width", &Draw3DLine::Z_width);
  // Registered without fields: its one member is a private reference to the body.
  registry.Register<Line3D>("Line3D");
  registry.Register<Line2dHelper>("Line2dHelper")
      .Field("mat", &Line2dHelper::mat)
      .Field("assistMat", &Line2dHelper::assistMat)
      .Field("paintSize", &Line2dHelper::paintSize)
      .Field("paintColor", &Line2dHelper::paintColor);
  registry.Register<LineHelper>("LineHelper")
      .Field("line3d", &LineHelper::line3d)
      .Field("material", &LineHelper::material)
      .Field("paintSize", &LineHelper::paintSize)
      .Field("paintColor", &LineHelper::paintColor)
      .Field("minScreenPoint", &LineHelper::minScreenPoint)
      .Field("maxScreenPoint", &LineHelper::maxScreenPoint);
}

}  // namespace game
