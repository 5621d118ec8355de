#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. Which numbers carry which names is content ("Settings/layers"):
//   {"kind": "layers", "layers": {"0": "Default", "5": "UI", "8": "Ground", ...}}
class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  // What a game without a layer file gets: 0 "Default" and 5 "UI".
  static LayerTable Defaults();

  // -1 when no layer carries the name.
  int NameToLayer(std::string_view name) const;
  // Empty when the layer is unnamed or out of range.
  const std::string& LayerToName(int layer) const;

  // Names must be unique; the reader checks that before it calls this.
  void SetName(int layer, std::string name);

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
