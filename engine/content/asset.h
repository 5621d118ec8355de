#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Template;
struct Material;
struct PhysicsMaterial;
struct AnimatorController;
struct SpriteAtlas;
class LayerTable;

// What a content file holds; it says so in its "kind" key.
enum class AssetKind { None, Template, Material, PhysicsMaterial, SpriteAtlas, Layers, AnimatorController };

// A loaded asset of any kind; std::monostate (AssetKind::None) when a path holds nothing. Assets are shared and
// immutable once loaded: every holder sees the same one.
using Asset = std::variant<std::monostate, std::shared_ptr<const Template>, std::shared_ptr<const Material>,
                           std::shared_ptr<const PhysicsMaterial>, std::shared_ptr<const SpriteAtlas>,
                           std::shared_ptr<const LayerTable>, std::shared_ptr<const AnimatorController>>;

AssetKind KindOf(const Asset& asset);
// The kind as content writes it: "template", "material", "physics_material", "sprite_atlas", "layers",
// "animator_controller" ("nothing").
const char* AssetKindName(AssetKind kind);

template <class T>
inline constexpr AssetKind kAssetKindOf = AssetKind::None;
template <>
inline constexpr AssetKind kAssetKindOf<Template> = AssetKind::Template;
template <>
inline constexpr AssetKind kAssetKindOf<Material> = AssetKind::Material;
template <>
inline constexpr AssetKind kAssetKindOf<PhysicsMaterial> = AssetKind::PhysicsMaterial;
template <>
inline constexpr AssetKind kAssetKindOf<SpriteAtlas> = AssetKind::SpriteAtlas;
template <>
inline constexpr AssetKind kAssetKindOf<LayerTable> = AssetKind::Layers;
template <>
inline constexpr AssetKind kAssetKindOf<AnimatorController> = AssetKind::AnimatorController;

// Asking for an asset as another kind than the one stored at its path: a mistake in the calling code, not in
// the content, so it is thrown rather than logged.
class ResourceKindError : public std::runtime_error {
 public:
  ResourceKindError(std::string_view path, AssetKind found, AssetKind requested);

  AssetKind found() const { return found_; }
  AssetKind requested() const { return requested_; }

 private:
  AssetKind found_;
  AssetKind requested_;
};

}  // namespace engine
