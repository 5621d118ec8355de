#pragma once
// A short mono sound in memory, samples in [-1, 1].

#include <vector>

namespace engine {

struct Sound {
  int sampleRate = 44100;
  std::vector<float> samples;
  bool loop = false;  // music: played again from the start when it ends

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
