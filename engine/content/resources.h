#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/component_registry.h"
#include "engine/content/layer_table.h"
#include "engine/content/sprite_atlas.h"

namespace engine {

class JsonNode;

// Content assets by resource path, read from one content root for the whole run. "Maps/level3" names
// <root>/Maps/level3.json, whose "kind" says what it holds. Each path is read once: later loads of it share the
// asset, and a refused path or file stays refused for the run (one log line, not one per load).
//
// Three outcomes, kept apart on purpose:
//   - nothing at the path: an empty result, no log line, LastError() empty (the caller decides what that means);
//   - a malformed file, or a path that leaves the content root: an empty result, one log line "content: ...",
//     and LastError() naming the file, the place in it and what was expected there;
//   - an asset of another kind than asked for: ResourceKindError, since the calling code is wrong.
class Resources {
 public:
  static constexpr std::string_view kLayerTablePath = "Settings/layers";

  // `components` must outlive this object and every template it loads.
  Resources(std::filesystem::path root, const ComponentRegistry& components);
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // T is Template, Material, PhysicsMaterial, SpriteAtlas, LayerTable or AnimatorController.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path);
  Asset LoadAny(std::string_view path);
  // The sprites of the atlas at `atlasPath`, in file order; empty when there is no atlas there.
  std::vector<Sprite> LoadAllSprites(std::string_view atlasPath);

  // Makes `path` hold `text` for the rest of the run, read as a file of the content root would be (with its
  // limits, refusals and resource references), whatever a file of that path holds. For levels that live outside
  // the content: a player's own, or one pasted as a code. A path already read keeps what it read.
  void Supply(const std::string& path, std::string text);
  // The text supplied for `path`, or null.
  const std::string* Supplied(const std::string& path) const;
  // Drops what was supplied and read for `path`: a view rebuilt on every edit does not pile up in the cache.
  void Forget(const std::string& path);

  // The layer names from kLayerTablePath, or LayerTable::Defaults() without that file.
  const LayerTable& Layers();

  // Why the latest Load, LoadAny or LoadAllSprites came back empty; empty when it did not, or the path held nothing.
  const std::string& LastError() const { return lastError_; }
  const std::filesystem::path& root() const { return root_; }

  // Told each refusal as it is logged, without the log's "content: " prefix: once per refused path or file.
  std::function<void(const std::string& why)> onRefusal;

 private:
  struct Outcome {
    Asset asset;
    std::string error;  // set when the file or path was refused
  };

  Outcome Fetch(std::string_view path);
  Outcome Refuse(const std::string& path, const std::string& problem);
  void Report(const std::string& why) const;
  Asset ReadAsset(const std::filesystem::path& file, const std::string& text);
  Asset LoadForField(const std::string& path, AssetKind wanted, const JsonNode& where);

  std::filesystem::path root_;           // absolute and normal
  std::filesystem::path canonicalRoot_;  // with symbolic links resolved, to catch links that lead out
  const ComponentRegistry& components_;
  std::unordered_map<std::string, Outcome> cache_;         // paths read so far, loaded or refused
  std::unordered_map<std::string, std::string> supplied_;  // texts given for paths, read in place of files
  std::vector<std::string> reading_;  // paths being read, outermost first: meeting one again is a cycle
  std::optional<LayerTable> layers_;
  std::string lastError_;
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
  static_assert(kAssetKindOf<T> != AssetKind::None, "Load takes an asset type");
  const Asset asset = LoadAny(path);
  if (std::holds_alternative<std::monostate>(asset)) return nullptr;
  if (const auto* held = std::get_if<std::shared_ptr<const T>>(&asset)) return *held;
  throw ResourceKindError(path, KindOf(asset), kAssetKindOf<T>);
}

}  // namespace engine
