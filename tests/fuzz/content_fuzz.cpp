// Any content file, read through the resource loader as it reads the game's own, then instantiated when it is
// a template, in a game session's world as the game would (its services find their platform there): a refusal
// is fine, a crash is not.

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/time/clock.h"
#include "game/boot/game_session.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  content.Write("Fuzz/input.json", data, size);
  game::SessionOptions options;
  options.contentRoot = content.root();
  options.seed = 1;
  game::GameSession session(options);
  const engine::Asset asset = session.resources().LoadAny("Fuzz/input");
  if (const auto* source = std::get_if<std::shared_ptr<const engine::Template>>(&asset)) {
    engine::Instantiate(**source, session.world());
    session.Frame(engine::kReferenceFrame);
  }
  return 0;
}
