#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/random.h"

namespace app {

// The frame rate a headless run pretends to have: a steady one, or a jittered clock whose every frame takes a rate
// drawn between two. A finger is sampled once a frame, so a stroke's points (and a level's result) depend on it.
struct FramePace {
  int minFps = 60;
  int maxFps = 60;

  bool jittered() const { return maxFps > minFps; }
  // Frames that cover `seconds` of game time at the fastest rate: a limit that holds at any rate of the pace.
  long long FramesFor(double seconds) const;
  // "60" or "45-60"; the name tests and summaries print.
  std::string Name() const;
};

// "N" (a steady rate) or "MIN-MAX" (jittered), each from 1 to 1000 frames per second; nullopt, with `error` saying
// why, for anything else.
std::optional<FramePace> ParseFramePace(std::string_view text, std::string& error);

// Hands out frame times at a pace. The jitter draws from its own generator, seeded by the run, so the game's random
// source sees the same sequence at every pace.
class FramePacer {
 public:
  FramePacer(FramePace pace, std::uint64_t seed);
  float NextDelta();

 private:
  FramePace pace_;
  engine::Random jitter_;
};

}  // namespace app
