#pragma once

#include "engine/ui/rect.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// The rectangle that `object` offers its children, in its local units: its RectTransform's, else its Canvas's,
// else an empty one at its origin.
Rect ChildArea(const SceneObject& object);

// Lays out every RectTransform below `parent` (inactive ones too, so that they are in place when shown), parents
// before children; `area` is what `parent` offers its children.
void LayOutChildren(SceneObject& parent, const Rect& area);

// Lays out `root` and everything below it now: the whole canvas when `root` is below one, else `root`'s own
// subtree. For code that has just re-parented or resized interface objects and reads their placement at once,
// instead of waiting for the canvas's next LateUpdate.
void UpdateLayout(SceneObject& root);

}  // namespace engine::ui
