#include "game/course/course_components.h"

#include "game/course/ball.h"
#include "game/course/ball_stream.h"
#include "game/course/box.h"
#include "game/course/delete_trigger.h"
#include "game/course/door.h"
#include "game/course/effect_manager.h"
#include "game/course/end.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "game/course/fire.h"
#include "game/course/mover.h"
#include "game/course/particle_auto_destroyed.h"
#include "game/course/portal.h"
#include "game/course/sway.h"

namespace game {

void RegisterCourseComponents(engine::ComponentRegistry& registry) {
  registry.Register<EffectManager>("EffectManager")
      .Field("playerEmojis", &EffectManager::playerEmojis)
      .Field("pickUpBagEffect", &EffectManager::pickUpBagEffect)
      .Field("groundBagEffect", &EffectManager::groundBagEffect)
      .Field("giveBagChamberlainEffect", &EffectManager::giveBagChamberlainEffect)
      .Field("lossBagEffect", &EffectManager::lossBagEffect);
  registry.Register<Ball>("Ball").Field("Id", &Ball::Id);
  registry.Register<ExitTube>("ExitTube");
  registry.Register<EnterTube>("EnterTube");
  // "type" names the component in content, so the portal's own type is written "portalType".
  registry.Register<Portal>("Portal").Field("id", &Portal::id).Field("portalType", &Portal::type);
  registry.Register<End>("End")
      .Field("ExplodeBallNumber", &End::ExplodeBallNumber)
      .Field("DownPlatformBallNumber", &End::DownPlatformBallNumber);
  registry.Register<Door>("Door")
      .Field("mult", &Door::mult)
      .Within(Door::kMinMult, Door::kMaxMult)
      .Field("id", &Door::id)
      .Field("doorType", &Door::type);
  registry.Register<Box>("Box");
  registry.Register<DeleteTrigger>("DeleteTrigger");
  registry.Register<Fire>("Fire");
  registry.Register<Sway>("Sway").Field("follow", &Sway::follow);
  registry.Register<Mover>("Mover")
      .Field("path", &Mover::path)
      .Field("speed", &Mover::speed)
      .Within(0.0, 50.0)
      .Field("mode", &Mover::mode, {"Loop", "BackAndForth"})
      .Field("startDistance", &Mover::startDistance)
      .Within(0.0, 1000.0);
  registry.Register<Paddle>("Paddle")
      .Field("degreesPerSecond", &Paddle::degreesPerSecond)
      .Within(-3600.0, 3600.0)
      .Field("swing", &Paddle::swing)
      .Within(0.0, 360.0);
  registry.Register<ParticleAutoDestroyed>("ParticleAutoDestroyed");
  registry.Register<BallStream>("BallStream")
      .Field("ball", &BallStream::ball)
      .Field("interval", &BallStream::interval)
      .Field("spread", &BallStream::spread)
      .Field("floorY", &BallStream::floorY)
      .Field("maxBalls", &BallStream::maxBalls);
}

}  // namespace game
