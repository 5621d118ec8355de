/*
 * Cuts a readable type name after its last "::", so a nested "a::b::C" gives "C".
 */
#include "game/core/scene_singleton_creator.h"

namespace game {

std::string ClassNameOf(const std::type_info& type) {
  std::string name = engine::ReadableTypeName(type);
  const auto separator = name.rfind("::");
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace game
