#pragma once

#include "engine/content/component_registry.h"

namespace engine::ui {

// Declares the interface components (Canvas, RectTransform, Image, Text, Button, CanvasGroup) to content, under
// those names.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
