#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/particles/particles.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kReferenceFrame;

// Stands in for a collider: a sphere around its object, solid or a trigger volume.
class FakeSphere : public Component {
 public:
  FakeSphere(float radius, bool trigger) : radius(radius), trigger(trigger) {}
  float radius;
  bool trigger;
};

ParticleQuery FakeQuery(bool triggers, std::uint32_t* maskSeen) {
  return [=](World& world, glm::vec3 point, float radius, std::uint32_t mask, std::vector<SceneObject*>& out) {
    *maskSeen = mask;
    for (FakeSphere* sphere : world.FindObjectsOfType<FakeSphere>()) {
      const bool onLayer = (mask >> sphere->object().layer()) & 1u;
      if (sphere->trigger == triggers && onLayer &&
          glm::distance(point, sphere->transform().position()) <= sphere->radius + radius) {
        out.push_back(&sphere->object());
        out.push_back(&sphere->object());  // as a query would for an object with two colliders
      }
    }
  };
}

class ContactRecorder : public Component {
 public:
  void OnParticleCollision(SceneObject& other) override {
    ++hits[other.name()];
    if (throws) throw std::runtime_error("broken handler");
  }
  std::map<std::string, int> hits;
  bool throws = false;
};

// An emitter at x = 10 sending five particles along +z at 2 units/s, born 0.1 s apart up to 0.5 s, into a
// wall sphere of radius 1 at z = 3 on layer 4. Each particle is inside the wall from 1 s to 2 s after its
// birth, so all of them are in by 1.5 s and out by 2.5 s.
struct Course {
  World world{11};
  SceneObject& emitter = world.CreateObject("emitter");
  SceneObject& wall = world.CreateObject("wall");
  ParticleSystem& system = emitter.AddComponent<ParticleSystem>();
  ContactRecorder& emitterSide = emitter.AddComponent<ContactRecorder>();
  ContactRecorder& wallSide = wall.AddComponent<ContactRecorder>();
  std::uint32_t contactMask = 0;
  std::uint32_t triggerMask = 0;

  explicit Course(bool trigger = false) {
    world.services().Emplace<ParticleQueries>(
        ParticleQueries{FakeQuery(false, &contactMask), FakeQuery(true, &triggerMask)});
    emitter.transform().SetPosition({10.0f, 0.0f, 0.0f});  // local simulation: the query needs world positions
    wall.transform().SetPosition({10.0f, 0.0f, 3.0f});
    wall.SetLayer(4);
    wall.AddComponent<FakeSphere>(1.0f, trigger);
    system.looping = false;
    system.duration = 0.5f;
    system.rateOverTime = 10.0f;
    system.shape = EmitterShape::Box;
    system.shapeBoxSize = glm::vec3(0.0f);
    system.startSpeed = {2.0f, 2.0f};
    system.startLifetime = {10.0f, 10.0f};
    system.collisionEnabled = !trigger;
    system.triggersEnabled = trigger;
    system.collidesWith = 1u << 4;
    system.triggersWith = 1u << 4;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
};

TEST(ParticleCollision, EachParticleReachesBothSidesOncePerContact) {
  Course course;
  course.Frames(160);  // all five have gone in and come out
  EXPECT_EQ(course.contactMask, 1u << 4);
  EXPECT_EQ(course.emitterSide.hits, (std::map<std::string, int>{{"wall", 5}}));
  EXPECT_EQ(course.wallSide.hits, (std::map<std::string, int>{{"emitter", 5}}));

  course.wall.transform().SetPosition({10.0f, 0.0f, 8.0f});  // in their way again: a new contact each
  course.Frames(100);
  EXPECT_EQ(course.emitterSide.hits["wall"], 10);
  EXPECT_EQ(course.wallSide.hits["emitter"], 10);
}

TEST(ParticleCollision, MaskedOutObjectsAreNotHit) {
  Course course;
  course.system.collidesWith = 1u << 3;
  course.Frames(160);
  EXPECT_TRUE(course.wallSide.hits.empty());
}

TEST(ParticleCollision, KillOnCollisionEndsTheParticle) {
  Course course;
  course.system.killOnCollision = true;
  course.system.stopAction = ParticleStopAction::Destroy;
  const Ref<SceneObject> emitter(course.emitter);
  course.Frames(100);  // every particle has reached the wall
  EXPECT_EQ(course.wallSide.hits["emitter"], 5);
  EXPECT_FALSE(emitter);  // the last one died on the wall, so the system stopped
}

TEST(ParticleCollision, ThrowingHandlerDoesNotStopTheOtherSide) {
  Course course;
  course.emitterSide.throws = true;
  LogCapture log;
  course.Frames(160);
  EXPECT_EQ(course.wallSide.hits["emitter"], 5);
  EXPECT_EQ(log.CountContaining("ContactRecorder on 'emitter' threw: broken handler"), 5);
}

class Destroyer : public Component {
 public:
  void OnParticleCollision(SceneObject& other) override {
    ++hits;
    world().DestroyImmediate(other);
  }
  int hits = 0;
};

TEST(ParticleCollision, HandlerDestroyingTheSystemEndsDelivery) {
  Course course;
  course.system.bursts = {{0.0f, 3}};  // three hit together
  course.system.rateOverTime = 0.0f;
  Destroyer& destroyer = course.wall.AddComponent<Destroyer>();
  course.Frames(100);
  EXPECT_EQ(destroyer.hits, 1);
  EXPECT_EQ(course.world.Find("emitter"), nullptr);
}

class TriggerWatcher : public Component, public ParticleTriggerListener {
 public:
  void OnParticleTrigger() override {
    ParticleSystem& system = *object().GetComponent<ParticleSystem>();
    std::vector<Particle> entered;
    std::vector<Particle> exited;
    system.GetTriggerParticles(ParticleTriggerEvent::Enter, entered);
    system.GetTriggerParticles(ParticleTriggerEvent::Exit, exited);
    for (Particle& particle : entered) {
      enters.push_back(particle.id);
      EXPECT_GE(particle.position.z, 2.0f - 0.05f);  // local space, at the volume's edge
      if (killEntering) particle.remainingLifetime = 0.0f;
    }
    for (const Particle& particle : exited) exits.push_back(particle.id);
    system.SetTriggerParticles(ParticleTriggerEvent::Enter, entered);
  }
  std::vector<std::uint32_t> enters;
  std::vector<std::uint32_t> exits;
  bool killEntering = false;
};

TEST(ParticleTrigger, ParticlesEnterAndLeaveOnceEach) {
  Course course(true);
  auto& watcher = course.emitter.AddComponent<TriggerWatcher>();
  course.Frames(160);
  EXPECT_EQ(course.triggerMask, 1u << 4);
  EXPECT_EQ(watcher.enters, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(watcher.exits, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(course.wallSide.hits.empty());  // a trigger volume is not a collision
}

TEST(ParticleTrigger, ParticlesWrittenBackDeadAreRemoved) {
  Course course(true);
  auto& watcher = course.emitter.AddComponent<TriggerWatcher>();
  watcher.killEntering = true;
  course.Frames(160);
  EXPECT_EQ(watcher.enters.size(), 5u);
  EXPECT_TRUE(watcher.exits.empty());
  EXPECT_EQ(course.system.particleCount(), 0);
}

}  // namespace
}  // namespace engine
