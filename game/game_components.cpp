/*
 * Fills the component registry with the game's components, each under the name content uses for it
 * and with the members content may set. Each field pairs a content name with a member pointer, so
 * the two names may differ. Level's fields also carry ranges, taken from the constants in Level so
 * that the limits are stated once. The sketch and runner components are added by their own
 * functions at the end.
 */
#include "game/game_components.h"

#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/core/res_manager.h"
#include "game/course/ball.h"
#include "game/course/box.h"
#include "game/course/delete_trigger.h"
#include "game/course/door.h"
#include "game/course/effect_manager.h"
#include "game/course/end.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "game/course/fire.h"
#include "game/course/particle_auto_destroyed.h"
#include "game/course/portal.h"
#include "game/course/sway.h"
#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_2d_helper.h"
#include "game/drawing/line_3d.h"
#include "game/drawing/line_3d_manager.h"
#include "game/drawing/sketch_components.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/game/save_manager.h"
#include "game/runner/runner_components.h"

namespace game {

// The strings are what content refers to: a C++ class or member can be renamed freely while its
// string stays, but changing a string cuts off content written with the old one. Within limits the
// Field named just before it, so the order of the chained calls matters: InitBallNumber takes 0 to
// 2000 and downTimeInterval 0.02 to 5 seconds.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Services (content may place them; the start-up object adds them otherwise).
  registry.Register<GameLaunch>("GameLaunch")
      .Field("TestOpen", &GameLaunch::TestOpen)
      .Field("levelId", &GameLaunch::levelId)
      .Field("ValidLevelIds", &GameLaunch::ValidLevelIds);
  registry.Register<ResManager>("ResManager");
  registry.Register<SaveManager>("SaveManager");
  registry.Register<EventManager>("EventManager");
  registry.Register<DataManager>("DataManager");
  registry.Register<Line3dManager>("Line3dManager");
  // Registered without fields, because the public members of Game, such as the sub-level number
  // and the ball lists, are state of the running level and not settings.
  registry.Register<Game>("Game");
  registry.Register<EffectManager>("EffectManager")
      .Field("playerEmojis", &EffectManager::playerEmojis)
      .Field("pickUpBagEffect", &EffectManager::pickUpBagEffect)
      .Field("groundBagEffect", &EffectManager::groundBagEffect)
      .Field("giveBagChamberlainEffect", &EffectManager::giveBagChamberlainEffect)
      .Field("lossBagEffect", &EffectManager::lossBagEffect);

  // Levels and their course elements.
  registry.Register<Level>("Level")
      .Field("InitBallNumber", &Level::InitBallNumber)
      .Within(Level::kBallLimits.min, Level::kBallLimits.max)
      .Field("passBallNumber", &Level::passBallNumber)
      .Within(Level::kPassLimits.min, Level::kPassLimits.max)
      .Field("smallLvNumber", &Level::smallLvNumber)
      .Within(Level::kSubLevelLimits.min, Level::kSubLevelLimits.max)
      .Field("Pencil_Draw_Max_Len", &Level::Pencil_Draw_Max_Len)
      .Within(Level::kInkLimits.min, Level::kInkLimits.max)
      .Field("downTimeInterval", &Level::downTimeInterval)
      .Within(Level::kMinInterval, Level::kMaxInterval);
  // The field is "Id" with a capital here, but "id" on Portal and Door.
  registry.Register<Ball>("Ball").Field("Id", &Ball::Id);
  registry.Register<ExitTube>("ExitTube");
  registry.Register<EnterTube>("EnterTube");
  // "type" names the component in content, so the portal's own type is written "portalType".
  registry.Register<Portal>("Portal").Field("id", &Portal::id).Field("portalType", &Portal::type);
  // These two numbers have no declared range, unlike the ball counts of Level.
  registry.Register<End>("End")
      .Field("ExplodeBallNumber", &End::ExplodeBallNumber)
      .Field("DownPlatformBallNumber", &End::DownPlatformBallNumber);
  // The door's type is written "doorType" for the same reason as the portal's.
  registry.Register<Door>("Door").Field("mult", &Door::mult).Field("id", &Door::id).Field("doorType", &Door::type);
  registry.Register<Box>("Box");
  registry.Register<DeleteTrigger>("DeleteTrigger");
  registry.Register<Fire>("Fire");
  registry.Register<Sway>("Sway").Field("follow", &Sway::follow);
  registry.Register<ParticleAutoDestroyed>("ParticleAutoDestroyed");

  // Line solids (built by code; registered so that they can be cloned and shown in content).
  registry.Register<Draw3DLine>("Draw3DLine")
      .Field("Y_width", &Draw3DLine::Y_width)
      .Field("Z_width", &Draw3DLine::Z_width);
  registry.Register<Line3D>("Line3D");
  registry.Register<Line2dHelper>("Line2dHelper")
      .Field("mat", &Line2dHelper::mat)
      .Field("assistMat", &Line2dHelper::assistMat)
      .Field("paintSize", &Line2dHelper::paintSize)
      .Field("paintColor", &Line2dHelper::paintColor);
  // Both calls add to the same registry, so names used there must not clash with the ones above.
  RegisterSketchComponents(registry);
  RegisterRunnerComponents(registry);
}

}  // namespace game
