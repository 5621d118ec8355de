#pragma once
// The asset loader: resources by path, sprite atlases, asset bundles.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "game/core/asset_bundle.h"
#include "game/core/game_platform.h"
#include "game/core/scene_singleton.h"

namespace game {

// The asset loader: resources by path, sprite atlases with a cache, asset bundles with their dependencies.
class ResManager : public SceneSingleton<ResManager> {
 public:
  // The desktop build's manifest bundle, in the raw-files folder (the phone build's is "Android").
  static constexpr const char* kManifestBundle = "StandaloneLinux";

  std::map<std::string, std::shared_ptr<AssetBundle>> m_abDic;
  std::map<std::string, std::vector<engine::Sprite>> m_atlasDic;
  BundleManifest m_manifest;

  // The asset at resource path abName as a T (Template, Material, PhysicsMaterial, SpriteAtlas); empty when
  // the path holds nothing; engine::ResourceKindError when it holds another kind. assetName is not consulted.
  template <class T>
  std::shared_ptr<const T> LoadAsset(const std::string& abName, const std::string& assetName);

  // The bundle abName, opened once, with every bundle it depends on opened too; empty when there is no such
  // bundle. No part of the game calls it: it serves content delivered as bundles.
  std::shared_ptr<AssetBundle> LoadAssetBundle(const std::string& abName);

  // The sprite spriteName of the atlas atlasPath, loading and caching the atlas on first use. isResources picks
  // the built-in resources (true) or a bundle of that name, whose atlas lies at "atlas" inside it (false).
  std::optional<engine::Sprite> LoadSprite(const std::string& atlasPath, const std::string& spriteName,
                                           bool isResources);
  std::optional<engine::Sprite> SpriteAtlas(const std::vector<engine::Sprite>& atlas, const std::string& spriteName);
  void DeleteAtlas(const std::string& atlasPath);

 protected:
  void Awake() override;
};

template <class T>
std::shared_ptr<const T> ResManager::LoadAsset(const std::string& abName, const std::string& /*assetName*/) {
  const auto& resources = GamePlatform::Of(world()).resources;
  return resources ? resources->Load<T>(abName) : nullptr;
}

}  // namespace game
