/*
 * Keeps a process-wide table from a world's address to its contact and trigger queries. The
 * setters go through Install and the getters through Find, with a member pointer choosing which of
 * the two is meant.
 */
#include "engine/particles/particle_queries.h"

#include <unordered_map>
#include <utility>

namespace engine {
namespace {

struct Queries {
  ParticleQuery contact;
  ParticleQuery trigger;
};

std::unordered_map<const World*, Queries>& Installed() {
  static std::unordered_map<const World*, Queries> installed;
  return installed;
}

// A world without an entry gets a shared empty function, so the caller must test the result before
// calling it.
const ParticleQuery& Find(const World& world, ParticleQuery Queries::*which) {
  static const ParticleQuery kNone;
  const auto& installed = Installed();
  const auto it = installed.find(&world);
  return it == installed.end() ? kNone : it->second.*which;
}

void Install(World& world, ParticleQuery Queries::*which, ParticleQuery query) {
  auto& installed = Installed();
  Queries& queries = installed[&world];
  queries.*which = std::move(query);
  // Installing an empty query removes that one; the entry goes once both are empty, and `queries`
  // dangles from then on.
  if (!queries.contact && !queries.trigger) installed.erase(&world);
}

}  // namespace

void SetParticleContactQuery(World& world, ParticleQuery query) { Install(world, &Queries::contact, std::move(query)); }
void SetParticleTriggerQuery(World& world, ParticleQuery query) { Install(world, &Queries::trigger, std::move(query)); }
const ParticleQuery& ParticleContactQuery(const World& world) { return Find(world, &Queries::contact); }
const ParticleQuery& ParticleTriggerQuery(const World& world) { return Find(world, &Queries::trigger); }

}  // namespace engine
