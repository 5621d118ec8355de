/*
 * Gives the race's component types to the registry under string names, and ties field names to
 * member pointers for those types that have settable fields. The strings are what a lookup by name
 * must match, so changing one is more than a local rename, while a C++ member can be renamed as
 * long as its string stays.
 */
#include "game/runner/runner_components.h"

#include "game/runner/ai_controller.h"
#include "game/runner/charactor.h"
#include "game/runner/finish_line.h"
#include "game/runner/player_charactor.h"
#include "game/runner/player_controller.h"
#include "game/runner/race.h"
#include "game/runner/race_obstacle.h"
#include "game/runner/race_track.h"

namespace game {
namespace {

// Both runner types share this list, so a field added here reaches Charactor and PlayerCharactor
// alike; T must have every member listed, or the call does not compile.
template <class T>
engine::ComponentFields<T> WithCharactorFields(engine::ComponentFields<T> fields) {
  return fields.Field("_steering", &T::_steering)
      .Field("isAI", &T::isAI)
      .Field("charactorName", &T::charactorName)
      .Field("id", &T::id)
      .Field("LR_Speed", &T::LR_Speed)
      .Field("Forward_Speed", &T::Forward_Speed)
      .Field("_rigidbody", &T::_rigidbody);
}

}  // namespace

void RegisterRunnerComponents(engine::ComponentRegistry& registry) {
  WithCharactorFields(registry.Register<Charactor>("Charactor"));
  WithCharactorFields(registry.Register<PlayerCharactor>("PlayerCharactor"));
  registry.Register<PlayerController>("PlayerController");
  registry.Register<AIController>("AIController").Field("lane", &AIController::lane);
  // Within names no field, so it must stay right behind the step entry it bounds. The gap lists
  // belong together by index, one entry of each per gap, as do obstacleAt and obstacleAcross.
  registry.Register<RaceTrack>("RaceTrack")
      .Field("width", &RaceTrack::width)
      .Field("strips", &RaceTrack::strips)
      .Field("step", &RaceTrack::step)
      .Within(RaceTrack::kMinStep, RaceTrack::kMaxStep)
      .Field("surface", &RaceTrack::surface)
      .Field("gapFrom", &RaceTrack::gapFrom)
      .Field("gapTo", &RaceTrack::gapTo)
      .Field("gapStrip", &RaceTrack::gapStrip)
      .Field("obstacleAt", &RaceTrack::obstacleAt)
      .Field("obstacleAcross", &RaceTrack::obstacleAcross)
      .Field("groundMaterial", &RaceTrack::groundMaterial)
      .Field("edgeMaterial", &RaceTrack::edgeMaterial)
      .Field("obstacleMaterial", &RaceTrack::obstacleMaterial)
      .Field("finishMaterial", &RaceTrack::finishMaterial);
  registry.Register<RaceObstacle>("RaceObstacle");
  registry.Register<FinishLine>("FinishLine");
  registry.Register<Race>("Race")
      .Field("cameraTarget", &Race::cameraTarget)
      .Field("cameraDistance", &Race::cameraDistance)
      .Field("cameraHeight", &Race::cameraHeight)
      .Field("lookAhead", &Race::lookAhead);
}

}  // namespace game
