/*
 * Stores particles as parallel arrays and keeps them aligned: whatever adds, moves or drops an
 * entry does so in all seven. ids_ is the reference array, giving the count and, being sorted, the
 * search key. A step ages entries with Advance, then compacts with RemoveDead, so an index holds
 * only until the next removal while an id lasts for the particle's life.
 */
#include "engine/particles/particle_buffer.h"

#include <algorithm>

namespace engine {

Particle ParticleBuffer::Get(std::size_t index) const {
  // The values follow the field order of Particle, not the order in which the arrays are declared.
  return {ids_[index],   positions_[index],          velocities_[index],    colors_[index],
          sizes_[index], remainingLifetimes_[index], startLifetimes_[index]};
}

void ParticleBuffer::Set(std::size_t index, const Particle& particle) {
  // The id names the particle; it is not the caller's to change.
  positions_[index] = particle.position;
  velocities_[index] = particle.velocity;
  colors_[index] = particle.color;
  sizes_[index] = particle.size;
  remainingLifetimes_[index] = particle.remainingLifetime;
  startLifetimes_[index] = particle.startLifetime;
}

// Binary search over the ascending ids. With ids 3, 5, 9, looking for 5 gives index 1, while 6
// lands on 9 and gives nothing.
std::optional<std::size_t> ParticleBuffer::Find(std::uint32_t id) const {
  const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it == ids_.end() || *it != id) return std::nullopt;
  return static_cast<std::size_t>(it - ids_.begin());
}

void ParticleBuffer::Add(const Particle& particle) {
  ids_.push_back(particle.id);
  positions_.push_back(particle.position);
  velocities_.push_back(particle.velocity);
  colors_.push_back(particle.color);
  sizes_.push_back(particle.size);
  remainingLifetimes_.push_back(particle.remainingLifetime);
  startLifetimes_.push_back(particle.startLifetime);
}

void ParticleBuffer::Advance(float seconds, glm::vec3 acceleration) {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    remainingLifetimes_[i] -= seconds;
    velocities_[i] += acceleration * seconds;
    // Uses the velocity just updated: from rest, at -9.81 over 0.1 s, velocity becomes -0.981 and
    // position moves by -0.0981.
    positions_[i] += velocities_[i] * seconds;
  }
}

void ParticleBuffer::RemoveDead() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    // Written as a negation so that a NaN lifetime counts as dead too.
    if (!(remainingLifetimes_[i] > 0.0f)) continue;
    // Survivors slide down over the gaps: lifetimes 1, 0, 2 end as 1, 2 with kept at 2. Their
    // order stays, as Find needs.
    if (kept != i) {
      ids_[kept] = ids_[i];
      positions_[kept] = positions_[i];
      velocities_[kept] = velocities_[i];
      colors_[kept] = colors_[i];
      sizes_[kept] = sizes_[i];
      remainingLifetimes_[kept] = remainingLifetimes_[i];
      startLifetimes_[kept] = startLifetimes_[i];
    }
    ++kept;
  }
  ids_.resize(kept);
  positions_.resize(kept);
  velocities_.resize(kept);
  colors_.resize(kept);
  sizes_.resize(kept);
  remainingLifetimes_.resize(kept);
  startLifetimes_.resize(kept);
}

void ParticleBuffer::Clear() {
  ids_.clear();
  positions_.clear();
  velocities_.clear();
  colors_.clear();
  sizes_.clear();
  remainingLifetimes_.clear();
  startLifetimes_.clear();
}

}  // namespace engine
