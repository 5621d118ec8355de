// Finger scripts as the simulator reads them, then played frame by frame to their end.

#include <vector>

#include "engine/input/scripted_fingers.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent::Get();  // for its silenced log
  const engine::ScriptedFingers::Loaded loaded = engine::ScriptedFingers::FromJson(fuzz::AsText(data, size));
  if (!loaded.script) return 0;
  std::vector<engine::FingerEvent> events;
  // A minute of frames at most: scripts may well run longer.
  for (int frame = 0; frame < 3600 && !loaded.script->finished(); ++frame) {
    loaded.script->Collect(frame / 60.0, events);
  }
  return 0;
}
