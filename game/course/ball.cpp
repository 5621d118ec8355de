#include "game/course/ball.h"

#include "engine/content/template.h"
#include "game/core/res_manager.h"
#include "game/game/wardrobe.h"

namespace game {

void Ball::Awake() { rigidBody_ = object().GetComponent<engine::RigidBody>(); }

void Ball::FixedUpdate() {
  // Balls move only in the course plane.
  if (engine::RigidBody* body = rigidBody_.get()) {
    const glm::vec3 v = body->velocity();
    if (v.z != 0.0f) body->SetVelocity({v.x, v.y, 0.0f});
  }
}

void Ball::AddTrail() {
  ResManager* res = ResManager::Instance();
  auto trail = res ? res->LoadAsset<engine::Template>("Characters/Trail", "Trail") : nullptr;
  if (!trail) return;
  engine::SceneObject& instance = engine::Instantiate(*trail, world());
  instance.SetParent(&object(), true);
  instance.transform().SetLocalPosition({0, 0, 0});
  Wardrobe::Of(world()).Dress(object());  // every ball going into play wears the chosen skin and trail
}

void Ball::DestroyTrail() {
  for (const auto& child : object().children()) world().Destroy(*child);
}

void Ball::ReSet() {
  IsSub = false;
  IsPortaling = false;
  IsEnterBox = false;
  IsExitBox = false;
  DoorIdList.clear();
  if (engine::RigidBody* body = rigidBody_.get()) body->isKinematic = true;
  DestroyTrail();
}

}  // namespace game
