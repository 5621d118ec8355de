// Any content file, read through the resource loader as it reads the game's own, then instantiated when it is
// a template: a refusal is fine, a crash is not.

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  content.Write("Fuzz/input.json", data, size);
  engine::Resources resources(content.root(), content.registry());
  const engine::Asset asset = resources.LoadAny("Fuzz/input");
  if (const auto* source = std::get_if<std::shared_ptr<const engine::Template>>(&asset)) {
    engine::World world(1);
    engine::Instantiate(**source, world);
  }
  return 0;
}
