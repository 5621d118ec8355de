/*
 * Simulates one emitter through its run. Update feeds game time to Step, which moves and removes
 * particles, emits new ones, then looks for collisions and trigger crossings and tells the
 * components concerned. Two flags hold the stage: running_ lasts for the whole run, emitting_ only
 * while particles are being born, and Finish ends the run once emission is over and the buffer is
 * empty. Handlers may call back into the system or destroy it, so each search completes before its
 * handlers run.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>

#include "engine/particles/particle_queries.h"
#include "engine/particles/particle_trigger_listener.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kMinDuration = 0.05f;
// Summed frame deltas land a rounding error short of a cycle's end: 10 per second over a 0.5 s cycle must
// still give 5. A particle owed to within a millionth counts as owed.
constexpr double kOwedSlack = 1e-6;
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// Stream formatting keeps warnings short: 0.04 prints as 0.04, where std::to_string gives
// 0.040000.
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Handlers may add, remove or disable components, or destroy the object, while they are being called.
template <class Visit>
void ForEachEnabled(const SceneObject& object, Visit&& visit) {
  // Works on a snapshot of refs, as a handler that changes the component list would invalidate a
  // direct iteration. Each ref is checked again just before its visit.
  std::vector<Ref<Component>> components;
  for (const auto& component : object.components()) components.emplace_back(component.get());
  for (const Ref<Component>& ref : components) {
    Component* component = ref.get();
    if (component && component->isActiveAndEnabled()) visit(*component);
  }
}

// The query's answer without empty or destroyed entries, and each object once: a query may well name an object
// once per collider it has.
void QueryObjects(const ParticleQuery& query, World& world, glm::vec3 point, float radius, std::uint32_t mask,
                  std::vector<SceneObject*>& out) {
  out.clear();
  query(world, point, radius, mask, out);
  // Compacts in place, searching only the part already kept: A, null, A, B becomes A, B.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    SceneObject* object = out[i];
    if (!object || object->destroyed() || std::find(out.begin(), out.begin() + kept, object) != out.begin() + kept)
      continue;
    out[kept++] = object;
  }
  out.resize(kept);
}

}  // namespace

// Leaves living particles alone and does not reset nextId_, so ids keep rising from one run to the
// next.
void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  running_ = true;
  cycleTime_ = 0.0;
  rateCarry_ = 0.0;
}

void ParticleSystem::Stop() { emitting_ = false; }

// Forgetting the overlaps as well means the removed particles are never reported as exits.
void ParticleSystem::Clear() {
  particles_.Clear();
  contacts_.Clear();
  triggers_.Clear();
  entered_.clear();
  exited_.clear();
}

int ParticleSystem::GetTriggerParticles(ParticleTriggerEvent event, std::vector<Particle>& out) const {
  out = event == ParticleTriggerEvent::Enter ? entered_ : exited_;
  return static_cast<int>(out.size());
}

void ParticleSystem::SetTriggerParticles(ParticleTriggerEvent event, const std::vector<Particle>& particles) {
  (event == ParticleTriggerEvent::Enter ? entered_ : exited_) = particles;
  bool killed = false;
  for (const Particle& particle : particles) {
    // A particle that has died since the list was taken is not found and is skipped.
    if (const auto index = particles_.Find(particle.id)) {
      particles_.Set(*index, particle);
      killed = killed || !(particle.remainingLifetime > 0.0f);
    }
  }
  // Removal waits until the loop is done and uses the same lifetime test as RemoveDead, NaN
  // included.
  if (killed) particles_.RemoveDead();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Step(world().time().deltaTime); }

void ParticleSystem::Step(float seconds) {
  // A zero time step leaves everything as it was, including the last trigger lists.
  if (!running_ || !(seconds > 0.0f)) return;
  Sanitize();
  glm::vec3 gravity = kGravity * gravityModifier;
  // The conjugate of a unit rotation is its inverse, which turns world gravity into the object's
  // frame. For an object rolled 90 degrees about +z, (0, -9.81, 0) becomes (-9.81, 0, 0), still
  // down in the world.
  if (simulationSpace == ParticleSpace::Local) gravity = glm::conjugate(transform().rotation()) * gravity;
  particles_.Advance(seconds, gravity);
  particles_.RemoveDead();
  // Runs after the dead are gone, so their places count as free under maxParticles. Newborns are
  // not aged or moved until the next step, but the overlap searches below already see them.
  if (emitting_) Emit(seconds);

  // From here on handlers run, and any of them may destroy this system.
  const Ref<Component> self(this);
  if (collisionEnabled) {
    for (const Contact& contact : FindCollisions()) {
      if (!self) return;
      DeliverCollision(contact);
    }
  } else {
    contacts_.Clear();
  }
  if (!self) return;
  if (triggersEnabled) {
    FindTriggerCrossings();
    if (!entered_.empty() || !exited_.empty()) NotifyTriggerListeners();
    if (!self) return;
  } else {
    triggers_.Clear();
    entered_.clear();
    exited_.clear();
  }
  // Tested after the handlers, since one that called Play() has set emitting_ again and the run
  // must go on.
  if (running_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Sanitize() {
  // Fixed in place, so that each mistake is reported once.
  if (!(duration >= kMinDuration)) {
    LogWarning("particles: duration " + Number(duration) + " s of " + Describe() + " is below 0.05 s; using 0.05");
    duration = kMinDuration;
  }
  if (!(rateOverTime >= 0.0f)) {
    LogWarning("particles: rateOverTime " + Number(rateOverTime) + " of " + Describe() + " is negative; using 0");
    rateOverTime = 0.0f;
  }
  if (maxParticles < 0) {
    LogWarning("particles: maxParticles " + std::to_string(maxParticles) + " of " + Describe() +
               " is negative; using 0");
    maxParticles = 0;
  }
}

void ParticleSystem::Emit(float seconds) {
  // Walk the cycle from where it stands, wrapping at its end while looping. A burst fires in the step whose
  // stretch of the cycle, start included and end excluded, holds its time.
  const double cycle = duration;
  // Example: a 0.5 s cycle standing at 0.4 with a step of 0.2 covers 0.4 to 0.5, then, when
  // looping, 0 to 0.1. A burst at time 0 fires in the second stretch, and cycleTime_ ends at 0.1.
  double start = cycleTime_;
  double end = start + seconds;
  double emitted = seconds;
  std::int64_t count = 0;
  for (;;) {
    const double until = std::min(end, cycle);
    for (const ParticleBurst& burst : bursts) {
      if (burst.time >= start && burst.time < until) count += std::max(0, burst.count);
    }
    if (end < cycle) {
      cycleTime_ = end;
      break;
    }
    if (!looping) {
      // Time past the end of the last cycle earns no particles: in the same example, emitted drops
      // from 0.2 to 0.1.
      emitted -= end - cycle;
      cycleTime_ = cycle;
      emitting_ = false;
      break;
    }
    start = 0.0;
    end -= cycle;
  }
  rateCarry_ += rateOverTime * emitted;
  // The slack can round up and leave the carry slightly below zero, so the count is held at 0 or
  // more.
  const double whole = std::max(0.0, std::floor(rateCarry_ + kOwedSlack));
  rateCarry_ -= whole;
  // The cap comes before the cast so that a huge rate cannot overflow the integer. Particles that
  // find no room are dropped, not owed, as rateCarry_ has already given them up; a full system
  // does not burst out later.
  Spawn(count + static_cast<std::int64_t>(std::min(whole, static_cast<double>(maxParticles))));
}

void ParticleSystem::Spawn(std::int64_t count) {
  count = std::min(count, static_cast<std::int64_t>(maxParticles) - static_cast<std::int64_t>(particles_.size()));
  if (count <= 0) return;
  Random& random = world().random();
  const bool inWorld = simulationSpace == ParticleSpace::World;
  const glm::mat4 localToWorld = transform().localToWorld();
  const glm::quat rotation = transform().rotation();
  for (std::int64_t i = 0; i < count; ++i) {
    // The order of the draws is part of what a seed replays.
    const EmitterSample sample = SampleEmitterShape(shape, shapeRadius, shapeAngle, shapeBoxSize, random);
    Particle particle;
    // Rising ids meet the ordering that ParticleBuffer::Add asks for and that Find and the overlap
    // walks depend on.
    particle.id = nextId_++;
    particle.startLifetime = random.Range(startLifetime.x, startLifetime.y);
    particle.remainingLifetime = particle.startLifetime;
    const float speed = random.Range(startSpeed.x, startSpeed.y);
    particle.size = random.Range(startSize.x, startSize.y);
    particle.color = startColor;
    particle.position = inWorld ? glm::vec3(localToWorld * glm::vec4(sample.position, 1.0f)) : sample.position;
    // Only the rotation applies to the direction, so the object's scale moves birth places but
    // does not change a World particle's speed.
    particle.velocity = (inWorld ? rotation * sample.direction : sample.direction) * speed;
    particles_.Add(particle);
  }
}

glm::mat4 ParticleSystem::ToWorld() const {
  return simulationSpace == ParticleSpace::World ? glm::mat4(1.0f) : transform().localToWorld();
}

// Returns only the touches that began in this step. Without a query the overlaps are forgotten, so
// a touch still present when one appears counts as new.
std::vector<ParticleSystem::Contact> ParticleSystem::FindCollisions() {
  std::vector<Contact> begun;
  const ParticleQueries* queries = world().services().Get<ParticleQueries>();
  const ParticleQuery* query = queries && queries->contact ? &queries->contact : nullptr;
  if (!query) {
    contacts_.Clear();
    return begun;
  }
  const glm::mat4 toWorld = ToWorld();
  std::vector<SceneObject*> touching;
  bool killed = false;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const glm::vec3 point(toWorld * glm::vec4(particles_.positions()[i], 1.0f));
    QueryObjects(*query, world(), point, collisionRadius, collidesWith, touching);
    const std::uint32_t id = particles_.ids()[i];
    bool hit = false;
    for (SceneObject* object : touching) {
      if (!contacts_.Touch(id, *object)) continue;
      begun.push_back({id, Ref<SceneObject>(object)});
      hit = true;
    }
    if (hit && killOnCollision) {
      // Only marked here; removing it inside the loop would shift the indices still to be visited.
      particles_.Kill(i);
      killed = true;
    }
  }
  // The ended touches are ignored, as collisions report beginnings only, but the call is still
  // needed to make this step the one to compare with next time.
  contacts_.EndStep();
  if (killed) particles_.RemoveDead();
  return begun;
}

// Tells this object's components first, then the other's. After the first handler it uses only
// locals and the contact, not members, since a handler may have removed this component. The checks
// between calls stop delivery once either object is gone.
void ParticleSystem::DeliverCollision(const Contact& contact) {
  SceneObject* other = contact.object.get();
  if (!other) return;
  SceneObject& self = object();
  ForEachEnabled(self, [&](Component& component) {
    if (!contact.object) return;
    World::Guarded(component, "OnParticleCollision", [&] { component.OnParticleCollision(*other); });
  });
  if (!contact.object || self.destroyed()) return;
  ForEachEnabled(*other, [&](Component& component) {
    if (self.destroyed()) return;
    World::Guarded(component, "OnParticleCollision", [&] { component.OnParticleCollision(self); });
  });
}

void ParticleSystem::FindTriggerCrossings() {
  entered_.clear();
  exited_.clear();
  const ParticleQueries* queries = world().services().Get<ParticleQueries>();
  const ParticleQuery* query = queries && queries->trigger ? &queries->trigger : nullptr;
  if (!query) {
    triggers_.Clear();
    return;
  }
  const glm::mat4 toWorld = ToWorld();
  std::vector<SceneObject*> inside;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const glm::vec3 point(toWorld * glm::vec4(particles_.positions()[i], 1.0f));
    QueryObjects(*query, world(), point, collisionRadius, triggersWith, inside);
    bool entered = false;
    // Touch stands left of `||` so that it runs for each volume; short-circuiting would leave
    // pairs unrecorded and report them as ended.
    for (SceneObject* volume : inside) entered = triggers_.Touch(particles_.ids()[i], *volume) || entered;
    if (entered) entered_.push_back(particles_.Get(i));
  }
  // Particles that died this step left no state to report.
  for (const std::uint32_t id : triggers_.EndStep()) {
    if (const auto index = particles_.Find(id)) exited_.push_back(particles_.Get(*index));
  }
}

void ParticleSystem::NotifyTriggerListeners() {
  ForEachEnabled(object(), [](Component& component) {
    // The listener is not a Component, so this is a cast across to another base of the same
    // object, null for components that do not derive from it.
    if (auto* listener = dynamic_cast<ParticleTriggerListener*>(&component))
      World::Guarded(component, "OnParticleTrigger", [&] { listener->OnParticleTrigger(); });
  });
}

void ParticleSystem::Finish() {
  // Cleared before the stop action, so that a callback sees the system as stopped and may call
  // Play() to begin a new run without this function undoing it.
  running_ = false;
  contacts_.Clear();
  triggers_.Clear();
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Destroy: world().Destroy(object()); break;
    case ParticleStopAction::Callback:
      ForEachEnabled(object(), [](Component& component) {
        World::Guarded(component, "OnParticleSystemStopped", [&] { component.OnParticleSystemStopped(); });
      });
      break;
  }
}

}  // namespace engine
