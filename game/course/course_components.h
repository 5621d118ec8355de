#pragma once

#include "engine/content/component_registry.h"

namespace game {

// The ball and the course elements that act on it, with the practice board's ball stream.
void RegisterCourseComponents(engine::ComponentRegistry& registry);

}  // namespace game
