#pragma once
// engine/particles: particle systems simulated on game time; the renderer draws them from their arrays.
//
//   ParticleSystem       duration, looping, playOnAwake, startLifetime / startSpeed / startSize (min, max),
//                        startColor, gravityModifier, simulationSpace, maxParticles, stopAction,
//                        rateOverTime, bursts, shape (+ shapeRadius, shapeAngle, shapeBoxSize),
//                        collisionEnabled, collidesWith, collisionRadius, killOnCollision,
//                        triggersEnabled, triggersWith
//     Play() / Stop() / Clear()                      start a run; stop emitting; remove every particle
//     isPlaying() / isStopped() / isEmitting()       the run's stage
//     particleCount() / particles()                  live particles, as parallel arrays (ParticleBuffer)
//     GetTriggerParticles(event, out)                particles that entered / left trigger volumes last step
//     SetTriggerParticles(event, particles)          write changes to them back
//   ParticleStopAction   None / Destroy / Callback (OnParticleSystemStopped to the object's components)
//   ParticleSpace        Local / World
//   EmitterShape         Point / Sphere / Cone / Box; SampleEmitterShape(...) draws one birth place
//   ParticleBuffer       positions, velocities, colors, sizes, remainingLifetimes, startLifetimes, ids
//   Particle             one particle as a value
//   ParticleTriggerListener  OnParticleTrigger() for components on a system's object
//   ParticleOverlaps     particle-object pairs step by step: Touch (true on a begin) / EndStep (the ends)
//
//   ParticleQueries      a world's service: contact (solid colliders under a particle) and trigger (volumes),
//                        both given by whoever gives the world its physics

#include "engine/particles/emitter_shape.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_buffer.h"
#include "engine/particles/particle_overlaps.h"
#include "engine/particles/particle_queries.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_trigger_listener.h"
