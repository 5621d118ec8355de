/*
 * Keeps layer names in an array indexed by layer number and fills it from content. ReadLayerTable
 * starts from an empty table, not from Defaults(), so layers the file leaves out stay unnamed.
 */
#include "engine/content/layer_table.h"

#include <charconv>

#include "engine/content/readers.h"

namespace engine {

LayerTable LayerTable::Defaults() {
  LayerTable table;
  table.SetName(0, "Default");
  table.SetName(5, "UI");
  return table;
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed slots are skipped, so looking up "" gives -1.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!names_[layer].empty() && names_[layer] == name) return layer;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  // Static because a reference to it is returned.
  static const std::string unnamed;
  return layer >= 0 && layer < kLayerCount ? names_[layer] : unnamed;
}

// at() throws std::out_of_range for a bad layer number.
void LayerTable::SetName(int layer, std::string name) { names_.at(layer) = std::move(name); }

LayerTable ReadLayerTable(const JsonNode& document) {
  document.AllowOnly({"kind", "layers"});
  LayerTable table;
  for (const auto& [key, value] : document.Member("layers").Members()) {
    int layer = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // from_chars stops at the first non-digit, so the end check is what refuses "8a".
    if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= LayerTable::kLayerCount)
      value.Fail("expected a layer number from 0 to 31 as the key, not '" + key + "'");
    std::string name = value.String();
    if (name.empty()) value.Fail("expected a layer name");
    if (table.NameToLayer(name) >= 0) value.Fail("layer name '" + name + "' is given twice");
    table.SetName(layer, std::move(name));
  }
  return table;
}

}  // namespace engine
