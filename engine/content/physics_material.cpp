/*
 * Turns a parsed physics material document into a PhysicsMaterial, checking keys and ranges on the
 * way. A key that is left out keeps the struct's default, and the first bad value ends the read
 * through Fail, so a partly filled material is not returned.
 */
#include "engine/content/physics_material.h"

#include "engine/content/readers.h"

namespace engine {
namespace {

// Matches the names exactly, so "Average" with a capital fails. Fail must not return, as there is
// no value to give back after it.
CombineMode ReadCombineMode(const JsonNode& value) {
  const std::string name = value.String();
  if (name == "average") return CombineMode::Average;
  if (name == "minimum") return CombineMode::Minimum;
  if (name == "multiply") return CombineMode::Multiply;
  if (name == "maximum") return CombineMode::Maximum;
  value.Fail("expected one of average, minimum, multiply, maximum");
}

}  // namespace

PhysicsMaterial ReadPhysicsMaterial(const JsonNode& document) {
  document.AllowOnly({"kind", "friction", "bounciness", "frictionCombine", "bounceCombine"});
  PhysicsMaterial material;
  if (auto friction = document.Find("friction")) {
    material.friction = friction->Float();
    if (material.friction < 0.0f) friction->Fail("expected a friction of 0 or more");
  }
  if (auto bounciness = document.Find("bounciness")) {
    material.bounciness = bounciness->Float();
    // Both ends are allowed: 0 and 1 pass, 1.01 fails.
    if (material.bounciness < 0.0f || material.bounciness > 1.0f) bounciness->Fail("expected a bounciness from 0 to 1");
  }
  if (auto combine = document.Find("frictionCombine")) material.frictionCombine = ReadCombineMode(*combine);
  if (auto combine = document.Find("bounceCombine")) material.bounceCombine = ReadCombineMode(*combine);
  return material;
}

}  // namespace engine
