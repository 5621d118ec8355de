#pragma once
// One reader per asset kind: from a parsed file to the asset, failing with ContentError at the first problem.
// Internal to engine/content; Resources picks the reader by the file's "kind".

#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/animator_controller.h"
#include "engine/content/asset.h"
#include "engine/content/json_read.h"
#include "engine/content/layer_table.h"
#include "engine/content/material.h"
#include "engine/content/physics_material.h"
#include "engine/content/sprite_atlas.h"
#include "engine/content/template.h"

namespace engine {

class ComponentRegistry;

// Where a content file lies, for the files it names relative to itself. Both paths are absolute and normal.
struct ContentFile {
  std::filesystem::path folder;
  std::filesystem::path root;
};

// What a template needs from outside its file.
struct TemplateSources {
  const ComponentRegistry& components;
  const LayerTable& layers;
  // The asset at resource `path`, which must be of kind `wanted`; fails at `where` otherwise.
  std::function<Asset(const std::string& path, AssetKind wanted, const JsonNode& where)> load;
  std::string rootName;  // for a root object without a "name": the file's own name
};

Template ReadTemplate(const JsonNode& document, const TemplateSources& sources);
Material ReadMaterial(const JsonNode& document, const ContentFile& file);
PhysicsMaterial ReadPhysicsMaterial(const JsonNode& document);
SpriteAtlas ReadSpriteAtlas(const JsonNode& document, const ContentFile& file);
LayerTable ReadLayerTable(const JsonNode& document);
AnimatorController ReadAnimatorController(const JsonNode& document);

}  // namespace engine
