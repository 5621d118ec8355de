/*
 * Holds a pooled ball in the course plane, gives it its looks and readies it for reuse.
 * AddBallTrail hangs a trail under the ball and then calls DressBall, which copies the worn looks
 * from the wardrobe onto the ball and its trails. ReSet strips the trails again, so each new life
 * needs another AddTrail.
 */
#include "game/course/ball.h"
#include "game/core/needed_content.h"

#include "engine/content/template.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/trail_renderer.h"
#include "game/core/res_manager.h"
#include "game/economy/wardrobe.h"

namespace game {

void Ball::Awake() { rigidBody_ = object().GetComponent<engine::RigidBody>(); }

void Ball::FixedUpdate() {
  // Balls move only in the course plane.
  if (engine::RigidBody* body = rigidBody_.get()) {
    const glm::vec3 v = body->velocity();
    // Only z is cleared: (3, -2, 0.5) becomes (3, -2, 0).
    if (v.z != 0.0f) body->SetVelocity({v.x, v.y, 0.0f});
  }
}

void AddBallTrail(engine::SceneObject& ball) {
  ResManager* res = ResManager::Instance();
  auto trail = res ? res->LoadAsset<engine::Template>(std::string(kBallTrail.path), "Trail") : nullptr;
  if (!trail) return;
  engine::SceneObject& instance = engine::Instantiate(*trail, ball.world());
  // Must come before DressBall, which looks for trails among the ball's children.
  instance.SetParent(&ball, true);
  instance.transform().SetLocalPosition({0, 0, 0});
  DressBall(ball);  // every ball going into play wears the chosen skin and trail
}

void DressBall(engine::SceneObject& ball) {
  const Wardrobe& wardrobe = Wardrobe::Of(ball.world());
  if (!wardrobe.catalogue()) return;
  const Look* skin = wardrobe.Worn(LookKind::Ball);
  if (auto* sphere = ball.GetComponent<engine::SphereImpostor>(); sphere && skin) {
    sphere->color = skin->color;
    sphere->pattern = skin->pattern == BallPattern::Stripes ? engine::SpherePattern::Stripes
                      : skin->pattern == BallPattern::Dots  ? engine::SpherePattern::Dots
                                                            : engine::SpherePattern::Plain;
    sphere->highlight = skin->highlight;
  }
  const Look* trail = wardrobe.Worn(LookKind::Trail);
  if (!trail) return;
  for (const auto& child : ball.children()) {
    auto* ribbon = child->GetComponent<engine::TrailRenderer>();
    if (!ribbon) continue;
    ribbon->time = trail->length;
    ribbon->startColor = trail->color;
    // The tail keeps the trail's colour and scales its alpha: 0.8 with a fade of 0.5 ends at 0.4.
    ribbon->endColor = glm::vec4(glm::vec3(trail->color), trail->color.a * trail->fade);
  }
}

void Ball::AddTrail() { AddBallTrail(object()); }

void Ball::Dress() { DressBall(object()); }

void Ball::DestroyTrail() {
  // Destroy is deferred, so the child list does not change under the loop.
  for (const auto& child : object().children()) world().Destroy(*child);
}

void Ball::ReSet() {
  IsSub = false;
  IsPortaling = false;
  IsEnterBox = false;
  IsExitBox = false;
  DoorIdList.clear();
  // BodiesInside leaves kinematic bodies out, so whoever returns the ball to play must clear this
  // flag.
  if (engine::RigidBody* body = rigidBody_.get()) body->isKinematic = true;
  DestroyTrail();
}

}  // namespace game
