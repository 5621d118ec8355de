/*
 * Registers LineHelper and BallStream under the names by which content refers to them, with the
 * fields it may set. LineHelper's stroke state, such as paintPos and isPressed, is left out
 * because the finger handlers fill and clear it during play.
 */
#include "game/drawing/sketch_components.h"

#include "game/course/ball_stream.h"
#include "game/drawing/line_helper.h"

namespace game {

void RegisterSketchComponents(engine::ComponentRegistry& registry) {
  registry.Register<LineHelper>("LineHelper")
      .Field("line3d", &LineHelper::line3d)
      .Field("material", &LineHelper::material)
      .Field("paintSize", &LineHelper::paintSize)
      .Field("paintColor", &LineHelper::paintColor)
      .Field("minScreenPoint", &LineHelper::minScreenPoint)
      .Field("maxScreenPoint", &LineHelper::maxScreenPoint);
  registry.Register<BallStream>("BallStream")
      .Field("ball", &BallStream::ball)
      .Field("interval", &BallStream::interval)
      .Field("spread", &BallStream::spread)
      .Field("floorY", &BallStream::floorY)
      .Field("maxBalls", &BallStream::maxBalls);
}

}  // namespace game
