// A whole level boot on a level file: the game loads it as level 1, a scripted finger draws one stroke across
// the board, and the level plays for six seconds of game time.

#include <memory>

#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "game/core/game_session.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  content.Write("Maps/level1.json", data, size);
  game::SessionOptions options;
  options.contentRoot = content.root();
  options.level = 1;
  options.seed = 1;
  game::GameSession session(options);
  if (!session.Boot()) return 0;
  auto stroke = std::make_shared<engine::ScriptedFingers>(glm::ivec2(1080, 1920));
  stroke->AddDown(1.0, 0, {200.0f, 1100.0f});
  stroke->AddMove(1.2, 0, {540.0f, 1000.0f});
  stroke->AddMove(1.4, 0, {880.0f, 900.0f});
  stroke->AddUp(1.5, 0, {880.0f, 900.0f});
  engine::FingerInput::Of(session.world())->SetSource(stroke);
  for (int frame = 0; frame < 360; ++frame) session.Frame(1.0f / 60.0f);
  return 0;
}
