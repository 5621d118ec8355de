/*
 * Ties the name a course component has in content to its C++ type, and its content keys to the
 * members they fill. In each chain a limit such as Within follows the Field it applies to, so
 * moving a Field without its limit changes which value is checked. The strings are what content is
 * written against and the member pointers are what the code uses, so either side can be renamed
 * only if the pairing is kept.
 */
#include "game/course/course_components.h"

#include "game/course/ball.h"
#include "game/course/ball_stream.h"
#include "game/course/box.h"
#include "game/course/breakable_plank.h"
#include "game/course/bumper.h"
#include "game/course/conveyor.h"
#include "game/course/delete_trigger.h"
#include "game/course/door.h"
#include "game/course/effect_manager.h"
#include "game/course/end.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "game/course/fan.h"
#include "game/course/fire.h"
#include "game/course/lever.h"
#include "game/course/magnet.h"
#include "game/course/mover.h"
#include "game/course/particle_auto_destroyed.h"
#include "game/course/portal.h"
#include "game/course/pressure_plate.h"
#include "game/course/sway.h"
#include "game/course/tipping_bucket.h"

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
  // The two thresholds are compared with different counts: ExplodeBallNumber with all balls
  // collected, DownPlatformBallNumber with the balls the box still lists.
  registry.Register<End>("End")
      .Field("ExplodeBallNumber", &End::ExplodeBallNumber)
      .Field("DownPlatformBallNumber", &End::DownPlatformBallNumber);
  // The bounds on `mult` are the door's own constants, so the limit is changed in door.h. As with
  // the portal, `type` is written under a longer key.
  registry.Register<Door>("Door")
      .Field("mult", &Door::mult)
      .Within(Door::kMinMult, Door::kMaxMult)
      .Field("id", &Door::id)
      .Field("doorType", &Door::type);
  // Has no fields, but End looks for it on its "Box" child to hold the squash tween, so content
  // has to attach it there.
  registry.Register<Box>("Box");
  registry.Register<DeleteTrigger>("DeleteTrigger");
  registry.Register<Fire>("Fire");
  registry.Register<Sway>("Sway").Field("follow", &Sway::follow);
  // A path is required and is also passed to MoverPathProblem, since a plain range cannot judge a
  // list of floats.
  registry.Register<Mover>("Mover")
      .Field("path", &Mover::path)
      .Expect<std::vector<float>>(MoverPathProblem)
      .Required()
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
  // The floor stays above zero because the bumper overwrites the ball's velocity with this speed:
  // 0 would stop the ball dead, and a negative value would drive it into the surface.
  registry.Register<Bumper>("Bumper").Field("speed", &Bumper::speed).Within(0.1, 30.0);
  // Negative speeds are allowed, as they reverse the belt; 0 holds bodies still along it.
  registry.Register<Conveyor>("Conveyor").Field("speed", &Conveyor::speed).Within(-20.0, 20.0);
  // The two ranges meet at 0, so minAngle can never exceed maxAngle.
  registry.Register<Lever>("Lever")
      .Field("minAngle", &Lever::minAngle)
      .Within(-180.0, 0.0)
      .Field("maxAngle", &Lever::maxAngle)
      .Within(0.0, 180.0);
  registry.Register<PressurePlate>("PressurePlate")
      .Field("weight", &PressurePlate::weight)
      .Within(0.01, 10000.0)
      .Field("gate", &PressurePlate::gate)
      .Field("openOffset", &PressurePlate::openOffset)
      .Field("speed", &PressurePlate::speed)
      .Within(0.01, 50.0);
  registry.Register<TippingBucket>("TippingBucket")
      .Field("capacity", &TippingBucket::capacity)
      .Within(1.0, 100000.0)
      .Field("tipAngle", &TippingBucket::tipAngle)
      .Within(-180.0, 180.0)
      .Field("degreesPerSecond", &TippingBucket::degreesPerSecond)
      .Within(1.0, 3600.0);
  // At least 1: with 0 the plank would count as spent from the start, ignore every ball and never
  // break.
  registry.Register<BreakablePlank>("BreakablePlank").Field("hits", &BreakablePlank::hits).Within(1.0, 100000.0);
  registry.Register<Fan>("Fan").Field("force", &Fan::force);
  registry.Register<Magnet>("Magnet")
      .Field("strength", &Magnet::strength)
      .Within(0.0, 1000.0)
      .Field("radius", &Magnet::radius)
      .Within(0.05, 50.0);
  registry.Register<ParticleAutoDestroyed>("ParticleAutoDestroyed");
  registry.Register<BallStream>("BallStream")
      .Field("ball", &BallStream::ball)
      .Field("interval", &BallStream::interval)
      .Field("spread", &BallStream::spread)
      .Field("floorY", &BallStream::floorY)
      .Field("maxBalls", &BallStream::maxBalls);
}

}  // namespace game
