/*
 * Reads a material document into a Material; an absent key leaves that member's default, and an
 * unknown one fails.
 */
#include "engine/content/material.h"

#include "engine/content/readers.h"
#include "engine/content/resource_path.h"

namespace engine {

Material ReadMaterial(const JsonNode& document, const ContentFile& file) {
  document.AllowOnly({"kind", "color", "texture", "shader", "lit"});
  Material material;
  if (auto color = document.Find("color")) material.color = color->Vec4();
  // The only value that depends on where the material file lies, hence the file parameter.
  if (auto texture = document.Find("texture")) material.texture = ResolveBeside(*texture, file.folder, file.root);
  if (auto shader = document.Find("shader")) material.shader = shader->String();
  if (auto lit = document.Find("lit")) material.lit = lit->Bool();
  return material;
}

}  // namespace engine
