#include "engine/audio/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// A machine without sound: the output says why and nothing else happens.
TEST(SdlAudioOutput, NoDeviceGivesNoOutputAndAReason) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Mixer mixer;
  std::string error;
  EXPECT_EQ(SdlAudioOutput::Open(mixer, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
