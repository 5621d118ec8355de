/*
 * Maps a stored asset to its kind and the kind to its content name, which the kind mismatch error
 * puts in its message.
 */
#include "engine/content/asset.h"

namespace engine {

// The alternatives of Asset are listed in the order of AssetKind.
static_assert(std::variant_size_v<Asset> == static_cast<std::size_t>(AssetKind::AnimatorController) + 1);

// The variant's index is the enum's value: a material sits at index 2, and AssetKind::Material is
// 2. The assertion above compares only the counts, so a new kind must take the same place in both
// lists.
AssetKind KindOf(const Asset& asset) { return static_cast<AssetKind>(asset.index()); }

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::None: return "nothing";
    case AssetKind::Template: return "template";
    case AssetKind::Material: return "material";
    case AssetKind::PhysicsMaterial: return "physics_material";
    case AssetKind::SpriteAtlas: return "sprite_atlas";
    case AssetKind::Layers: return "layers";
    case AssetKind::AnimatorController: return "animator_controller";
  }
  return "unknown";
}

ResourceKindError::ResourceKindError(std::string_view path, AssetKind found, AssetKind requested)
    : std::runtime_error("content: resource '" + std::string(path) + "' is a " + AssetKindName(found) +
                         ", asked for as a " + AssetKindName(requested)),
      found_(found),
      requested_(requested) {}

}  // namespace engine
