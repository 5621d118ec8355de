// The sprite atlas file, read through the resource loader; then the interface layout, whose images name its
// sprites, is read and built against it.

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  content.Write("ui.json", data, size);
  engine::Resources resources(content.root(), content.registry());
  for (const engine::Sprite& sprite : resources.LoadAllSprites("ui")) {
    if (sprite.rect.width < 0 || sprite.rect.height < 0) __builtin_trap();
  }
  if (const auto layout = resources.Load<engine::Template>("GUI/main_ui")) {
    engine::World world(1);
    engine::Instantiate(*layout, world);
  }
  return 0;
}
