#include "game/course/portal.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/core/course_plane.h"
#include "game/course/ball.h"
#include "game/course/course_effects.h"
#include "game/game/game.h"

namespace game {

void Portal::OnTriggerEnter(engine::Collider& other) {
  if (!IsBall(other.object()) || type != 0) return;
  Ball* ball = other.object().GetComponent<Ball>();
  if (!ball || ball->IsPortaling) return;
  Game* game = Game::Instance();
  engine::Ref<Portal> exit = game ? dynamic_cast<Portal*>(game->GetPortal(id + 1)) : nullptr;
  if (!exit) {
    // Without its exit there is nowhere to go: a pulled-in ball freed at the centre would be pulled in again at
    // once, and hang there for good. The entrance lets it pass instead.
    engine::LogWarning("portal: no exit with id " + std::to_string(id + 1) + "; the ball rolls on");
    return;
  }
  engine::RigidBody* body = ball->GetRigidbody();
  ball->IsPortaling = true;
  if (body) body->isKinematic = true;

  engine::Ref<Ball> ref = ball;
  const glm::vec3 centre = transform().position();
  const float plane = CoursePlaneZ(world());
  engine::TweenHandle pull = world().tweens().To([ref] { return ref ? ref->transform().position() : glm::vec3(0.0f); },
                                                 [ref](const glm::vec3& p) {
                                                   if (ref) ref->transform().SetPosition(p);
                                                 },
                                                 glm::vec3(centre.x, centre.y, plane), 0.35f);
  pull.SetTarget(ball->token());
  pull.OnComplete([ref, exit, plane] {
    Ball* b = ref.get();
    if (!b) return;
    engine::RigidBody* rigid = b->GetRigidbody();
    // An exit gone during the transfer leaves the ball where it was pulled to.
    if (Portal* out = exit.get()) {
      b->DestroyTrail();
      engine::Random& random = b->world().random();
      const glm::vec3 e = out->transform().position();
      const float r1 = random.Range(-0.3f, 0.3f);
      const float r2 = random.Range(-0.3f, 0.3f);
      b->transform().SetPosition({e.x + r1, e.y + r2, plane});
      b->AddTrail();
    }
    if (rigid) rigid->isKinematic = false;
    b->IsPortaling = false;
  });
  ball->tweenList.push_back(pull);
}

}  // namespace game
