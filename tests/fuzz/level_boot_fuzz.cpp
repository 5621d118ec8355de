// A whole level boot on a level file: the game loads it as level 1, one stroke is drawn across the course, and
// the level plays for six seconds of game time.

#include "app/common/level_run.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  content.Write("Maps/level1.json", data, size);
  app::LevelRunOptions options;
  options.session.contentRoot = content.root();
  options.session.level = 1;
  options.session.seed = 1;
  options.strokes = std::vector<app::SolutionStroke>{{0, 0.5, {{-1.5f, 1.0f}, {0.0f, 0.6f}, {1.5f, 0.2f}}}};
  app::LevelRun run(options);
  if (run.Boot()) run.RunFrames(360);
  return 0;
}
