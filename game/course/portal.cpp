#include "game/course/portal.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/course/ball.h"
#include "game/course/course_effects.h"
#include "game/game/game.h"

namespace game {
namespace {
constexpr float kCoursePlaneZ = -0.18f;
}

void Portal::OnTriggerEnter(engine::Collider& other) {
  if (!IsBall(other.object()) || type != 0) return;
  Ball* ball = other.object().GetComponent<Ball>();
  if (!ball || ball->IsPortaling) return;
  engine::RigidBody* body = ball->GetRigidbody();
  ball->IsPortaling = true;
  if (body) body->isKinematic = true;

  Game* game = Game::Instance();
  engine::Ref<Portal> exit = game ? game->GetPortal(id + 1) : nullptr;
  engine::Ref<Ball> ref = ball;
  const glm::vec3 centre = transform().position();
  engine::TweenHandle pull = world().tweens().To([ref] { return ref ? ref->transform().position() : glm::vec3(0.0f); },
                                                 [ref](const glm::vec3& p) {
                                                   if (ref) ref->transform().SetPosition(p);
                                                 },
                                                 glm::vec3(centre.x, centre.y, kCoursePlaneZ), 0.35f);
  pull.SetTarget(ball->token());
  pull.OnComplete([ref, exit, portalId = id] {
    Ball* b = ref.get();
    if (!b) return;
    engine::RigidBody* rigid = b->GetRigidbody();
    if (Portal* out = exit.get()) {
      b->DestroyTrail();
      engine::Random& random = b->world().random();
      const glm::vec3 e = out->transform().position();
      const float r1 = random.Range(-0.3f, 0.3f);
      const float r2 = random.Range(-0.3f, 0.3f);
      b->transform().SetPosition({e.x + r1, e.y + r2, kCoursePlaneZ});
      b->AddTrail();
    } else {
      // Without its exit the transfer cannot complete; the ball drops from the entrance instead of hanging there.
      engine::LogWarning("portal: no exit with id " + std::to_string(portalId + 1) + "; the ball falls on");
    }
    if (rigid) rigid->isKinematic = false;
    b->IsPortaling = false;
  });
  ball->tweenList.push_back(pull);
}

}  // namespace game
