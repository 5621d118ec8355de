/*
 * Reads the bundle manifest from JSON into a map from bundle name to dependencies, and answers
 * lookups from it.
 */
#include "game/core/asset_bundle.h"

#include <fstream>
#include <sstream>

#include "engine/content/json_read.h"
#include "engine/platform/log.h"

namespace game {

BundleManifest BundleManifest::Read(const std::filesystem::path& file) {
  BundleManifest manifest;
  std::ifstream in(file);
  if (!in) return manifest;
  std::ostringstream text;
  text << in.rdbuf();
  try {
    const engine::JsonDocument document = engine::JsonDocument::Parse(text.str());
    for (const auto& [name, entry] : document.root().Member("bundles").Members())
      manifest.dependencies_[name] = entry.Member("dependencies").Strings();
  } catch (const engine::ContentError& e) {
    engine::LogError("res: bundle manifest " + file.string() + " is malformed (" + e.place() + ": " + e.what() +
                     "); bundles load without their dependencies");
    // A fresh manifest drops the entries read before the error, so callers never see half a list.
    return {};
  }
  return manifest;
}

// Returns the stored list without following it further, so the file must name indirect
// dependencies itself; an unknown bundle gives an empty list.
std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundle) const {
  auto it = dependencies_.find(bundle);
  return it == dependencies_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace game
