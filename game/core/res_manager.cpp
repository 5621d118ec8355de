/*
 * Loads asset bundles and sprite atlases on demand and keeps both in maps keyed by name.
 * LoadSprite tries its atlas cache first, then reads the built-in resources or a bundle; the
 * bundle route goes through LoadAssetBundle, which also opens what the manifest lists as
 * dependencies. The manifest is read in Awake, so that has to run before dependencies can be
 * found.
 */
#include "game/core/res_manager.h"

#include "engine/platform/log.h"

namespace game {
namespace {
constexpr const char* kManifestAsset = "AssetBundleManifest.json";
}

void ResManager::Awake() {
  SceneSingleton::Awake();
  // The base Awake has already asked for a second instance's object to be destroyed, so a
  // duplicate stops here and reads no manifest.
  if (!IsTheInstance()) return;
  const auto& raw = GamePlatform::Of(world()).rawFilesFolder;
  if (!raw.empty()) m_manifest = BundleManifest::Read(raw / kManifestBundle / kManifestAsset);
}

std::shared_ptr<AssetBundle> ResManager::LoadAssetBundle(const std::string& abName) {
  std::shared_ptr<AssetBundle> bundle;
  if (auto it = m_abDic.find(abName); it != m_abDic.end()) {
    bundle = it->second;
  } else {
    GamePlatform& platform = GamePlatform::Of(world());
    const std::filesystem::path folder = platform.rawFilesFolder / abName;
    std::error_code error;
    // A bundle name is a single folder name: anything that could walk out of the raw-files folder is refused.
    const bool plainName =
        !abName.empty() && abName.find_first_of("/\\") == std::string::npos && abName != "." && abName != "..";
    if (platform.rawFilesFolder.empty() || !plainName || !std::filesystem::is_directory(folder, error)) {
      engine::LogWarning("res: no asset bundle named '" + abName + "'");
      return nullptr;
    }
    if (!platform.components) return nullptr;
    bundle = std::make_shared<AssetBundle>(
        AssetBundle{abName, std::make_shared<engine::Resources>(folder, *platform.components)});
    // Stored before the dependencies are opened: if A and B depend on each other, opening B finds
    // A in the map and the recursion ends.
    m_abDic[abName] = bundle;
  }
  // Runs for a cached bundle too, so a dependency that failed to open earlier is tried again. A
  // dependency that still fails is skipped, and the requested bundle is returned all the same.
  for (const std::string& dependency : m_manifest.GetAllDependencies(abName)) {
    if (!m_abDic.contains(dependency)) {
      if (auto loaded = LoadAssetBundle(dependency)) m_abDic[dependency] = loaded;
    }
  }
  return bundle;
}

std::optional<engine::Sprite> ResManager::LoadSprite(const std::string& atlasPath, const std::string& spriteName,
                                                     bool isResources) {
  if (auto it = m_atlasDic.find(atlasPath); it != m_atlasDic.end()) {
    // A cached atlas without the sprite is not final: the atlas is loaded again below and replaces
    // the cached one. A name that is in neither copy is therefore warned about twice.
    if (auto sprite = SpriteAtlas(it->second, spriteName)) return sprite;
  }
  std::vector<engine::Sprite> atlas;
  if (isResources) {
    if (const auto& resources = GamePlatform::Of(world()).resources) atlas = resources->LoadAllSprites(atlasPath);
  } else if (auto bundle = LoadAssetBundle(atlasPath)) {
    atlas = bundle->resources->LoadAllSprites("atlas");
  }
  auto& cached = m_atlasDic[atlasPath];
  cached = std::move(atlas);
  return SpriteAtlas(cached, spriteName);
}

std::optional<engine::Sprite> ResManager::SpriteAtlas(const std::vector<engine::Sprite>& atlas,
                                                      const std::string& spriteName) {
  for (const engine::Sprite& sprite : atlas) {
    if (sprite.name == spriteName) return sprite;
  }
  engine::LogWarning("No elves named " + spriteName + " were found in the atlas");
  return std::nullopt;
}

void ResManager::DeleteAtlas(const std::string& atlasPath) { m_atlasDic.erase(atlasPath); }

}  // namespace game
