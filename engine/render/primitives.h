#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/mesh.h"

namespace engine {

// Unit shapes centred on the origin: "Cube" (1 × 1 × 1), "Sphere" (diameter 1), "Quad" (1 × 1 in x–y, facing −z).
// Null for a name that is none of these.
std::shared_ptr<Mesh> MakePrimitive(std::string_view name);

}  // namespace engine
