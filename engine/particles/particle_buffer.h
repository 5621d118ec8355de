#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/particles/particle.h"

namespace engine {

// The live particles of one system as parallel arrays, so that a renderer can hand each one to the GPU as it
// is: entry i of every array belongs to the same particle, oldest first. The arrays change size every step;
// read them within one frame, never keep a pointer into them.
class ParticleBuffer {
 public:
  std::size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& velocities() const { return velocities_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<float>& sizes() const { return sizes_; }
  const std::vector<float>& remainingLifetimes() const { return remainingLifetimes_; }
  const std::vector<float>& startLifetimes() const { return startLifetimes_; }
  const std::vector<std::uint32_t>& ids() const { return ids_; }

  Particle Get(std::size_t index) const;
  void Set(std::size_t index, const Particle& particle);
  // Where the particle with this id is, while it lives.
  std::optional<std::size_t> Find(std::uint32_t id) const;

  // Appends a particle; its id must be above every id already held, which keeps ids in order for Find.
  void Add(const Particle& particle);
  // Ages every particle by `seconds` and moves it: velocity first, by `acceleration`, then position.
  void Advance(float seconds, glm::vec3 acceleration);
  // Marks a particle dead; RemoveDead takes it out.
  void Kill(std::size_t index) { remainingLifetimes_[index] = 0.0f; }
  // Drops the particles whose time has run out, keeping the others in order.
  void RemoveDead();
  void Clear();

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> velocities_;
  std::vector<glm::vec4> colors_;
  std::vector<float> sizes_;
  std::vector<float> remainingLifetimes_;
  std::vector<float> startLifetimes_;
  std::vector<std::uint32_t> ids_;
};

}  // namespace engine
