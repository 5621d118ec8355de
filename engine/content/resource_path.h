#pragma once
// Keeping content reads inside the content root. Internal to engine/content.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class JsonNode;

// Why `path` cannot name a resource, or empty when it can. A resource path is relative and '/'-separated, and
// each part is a plain name, so that one asset has one spelling (and one cache entry): no "..", no ".", no empty
// parts, no backslashes.
std::string ResourcePathProblem(std::string_view path);

// Whether the existing `file` lies under `canonicalRoot` once every symbolic link is resolved.
bool StaysUnder(const std::filesystem::path& canonicalRoot, const std::filesystem::path& file);

// A file that content names relative to its own folder (an atlas image, a texture), checked to stay under
// `root`; fails at `value` otherwise. Both folders are absolute and lexically normal.
std::filesystem::path ResolveBeside(const JsonNode& value, const std::filesystem::path& folder,
                                    const std::filesystem::path& root);

}  // namespace engine
