#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Fills the sprite of every Image at or below `root` (inactive ones too) that has none yet but names one by
// atlas and spriteName. Names that the atlas lacks, or an atlas that is not there, leave the image without a
// sprite, silently: the layout may name art that has not been made yet.
void ResolveSprites(SceneObject& root, Resources& resources);

}  // namespace engine::ui
