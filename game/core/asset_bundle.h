#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/resources.h"

namespace game {

// A bundle on the desktop is a folder of content in the raw-files folder, read like the built-in resources.
struct AssetBundle {
  std::string name;
  std::shared_ptr<engine::Resources> resources;
};

// The build's list of bundles, each with all the bundles it depends on (directly or not), in load order.
// Read from the manifest bundle's "AssetBundleManifest.json":
//   {"bundles": {"levels": {"dependencies": ["common"]}, "common": {"dependencies": []}}}
class BundleManifest {
 public:
  // An empty manifest (every bundle stands alone) when the file is absent; a malformed one is logged.
  static BundleManifest Read(const std::filesystem::path& file);
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
  bool empty() const { return dependencies_.empty(); }

 private:
  std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace game
