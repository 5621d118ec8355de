#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/particles/emitter_shape.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_buffer.h"
#include "engine/particles/particle_overlaps.h"
#include "engine/scene/component.h"

namespace engine {

enum class ParticleSpace {
  Local,  // particles live in the object's local space and move with it
  World,  // particles are left where they were born when the object moves
};

enum class ParticleStopAction {
  None,
  Destroy,   // destroy the object (at the end of the frame)
  Callback,  // OnParticleSystemStopped() to every enabled component of the object
};

enum class ParticleTriggerEvent { Enter, Exit };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle, within 0 .. duration
  int count = 0;
};

// A simulated particle emitter; drawing is the renderer's, from particles(). It steps in Update, on game time,
// and draws every random number from the world's Random, so a seed replays it exactly.
//
// A run begins with Play() and goes through two stages: emitting (isEmitting) until Stop() or, without
// looping, the end of the first cycle; then its particles live out their lifetimes. When the last one is gone
// the run has stopped (isStopped) and the stop action runs, once per run.
//
// For the renderer: particles() holds positions in the simulation space, so a Local system's particles are
// drawn through its object's transform().localToWorld() and a World system's as they are.
class ParticleSystem : public Component {
 public:
  // Main. Ranges are (min, max): each particle draws its own value between them.
  float duration = 5.0f;                // seconds of one emission cycle, at least 0.05
  bool looping = true;                  // start the cycle again at its end, until Stop()
  bool playOnAwake = true;              // Play() each time the component becomes enabled
  glm::vec2 startLifetime{5.0f, 5.0f};  // seconds
  glm::vec2 startSpeed{5.0f, 5.0f};     // units per second along the shape's direction
  glm::vec2 startSize{1.0f, 1.0f};      // diameter, world units
  glm::vec4 startColor{1.0f};           // rgba
  float gravityModifier = 0.0f;         // multiple of world gravity (0, -9.81, 0)
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;  // emission waits while this many are alive
  ParticleStopAction stopAction = ParticleStopAction::None;

  // Emission.
  float rateOverTime = 10.0f;         // particles per second while emitting
  std::vector<ParticleBurst> bursts;  // each fires once per cycle

  // Shape, in the object's local space (see EmitterShape).
  EmitterShape shape = EmitterShape::Cone;
  float shapeRadius = 1.0f;  // sphere radius, cone base radius
  float shapeAngle = 25.0f;  // cone half-angle, degrees
  glm::vec3 shapeBoxSize{1.0f};

  // Collisions through the world's particle contact query. Particles pass through what they touch (or die,
  // with killOnCollision); each new touch of a particle and an object O sends OnParticleCollision(O) to this
  // object's components and OnParticleCollision(this object) to O's, once until they part.
  bool collisionEnabled = false;
  std::uint32_t collidesWith = 0xFFFFFFFFu;  // layer mask, bit n: layer n
  float collisionRadius = 0.0f;              // world units; 0 tests the particle's centre only
  bool killOnCollision = false;

  // Trigger crossings through the world's particle trigger query; see GetTriggerParticles.
  bool triggersEnabled = false;
  std::uint32_t triggersWith = 0xFFFFFFFFu;  // layer mask

  // Starts a run, or starts emitting again from the cycle's beginning if the run is living out; does nothing
  // while emitting.
  void Play();
  // Stops emitting; the particles already out live on.
  void Stop();
  // Removes every particle at once. Emission goes on if it was going; a run that was living out stops at its
  // next step.
  void Clear();

  bool isPlaying() const { return running_; }
  bool isStopped() const { return !running_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const ParticleBuffer& particles() const { return particles_; }

  // The particles that entered (or left) a trigger volume during the last step, each once, as copies;
  // returns how many. Changes written back with SetTriggerParticles reach the live particles (matched by id;
  // a remaining lifetime of 0 kills one), and the list itself.
  int GetTriggerParticles(ParticleTriggerEvent event, std::vector<Particle>& out) const;
  void SetTriggerParticles(ParticleTriggerEvent event, const std::vector<Particle>& particles);

  void OnEnable() override;
  void Update() override;

 private:
  using Contact = ParticleOverlaps::Pair;

  void Step(float seconds);
  void Sanitize();
  // Spawns what emission owes for the next `seconds` of the cycle and moves the cycle on.
  void Emit(float seconds);
  void Spawn(std::int64_t count);
  // From the simulation space to world space.
  glm::mat4 ToWorld() const;
  std::vector<Contact> FindCollisions();
  void FindTriggerCrossings();
  void DeliverCollision(const Contact& contact);
  void NotifyTriggerListeners();
  void Finish();

  ParticleBuffer particles_;
  std::uint32_t nextId_ = 0;
  bool running_ = false;
  bool emitting_ = false;
  double cycleTime_ = 0.0;  // seconds into the current cycle
  double rateCarry_ = 0.0;  // the fraction of a particle that rate emission owes
  ParticleOverlaps contacts_;
  ParticleOverlaps triggers_;
  std::vector<Particle> entered_;
  std::vector<Particle> exited_;
};

}  // namespace engine
