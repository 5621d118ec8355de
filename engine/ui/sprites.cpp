#include "engine/ui/sprites.h"

#include <memory>

#include "engine/content/resources.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine::ui {

void ResolveSprites(SceneObject& root, Resources& resources) {
  for (Image* image : root.GetComponentsInChildren<Image>(true)) {
    if (!image->sprite.name.empty() || image->spriteName.empty() || image->atlas.empty()) continue;
    std::shared_ptr<const SpriteAtlas> atlas;
    try {
      atlas = resources.Load<SpriteAtlas>(image->atlas);
    } catch (const ResourceKindError& e) {
      // Unlike missing art, an atlas path that names something else is a mistake in the layout.
      LogError(std::string("ui: ") + e.what());
      continue;
    }
    if (!atlas) continue;
    if (const Sprite* sprite = atlas->Find(image->spriteName)) image->sprite = *sprite;
  }
}

}  // namespace engine::ui
