#include "game/core/asset_bundle.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace game {

BundleManifest BundleManifest::Read(const std::filesystem::path& file) {
  BundleManifest manifest;
  std::ifstream in(file);
  if (!in) return manifest;
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    for (const auto& [name, entry] : json.at("bundles").items()) {
      auto& deps = manifest.dependencies_[name];
      for (const auto& dependency : entry.at("dependencies")) deps.push_back(dependency.get<std::string>());
    }
  } catch (const nlohmann::json::exception& e) {
    engine::LogError("res: bundle manifest " + file.string() + " is malformed (" + e.what() +
                     "); bundles load without their dependencies");
    return {};
  }
  return manifest;
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundle) const {
  auto it = dependencies_.find(bundle);
  return it == dependencies_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace game
