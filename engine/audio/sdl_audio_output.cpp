/*
 * Connects a Mixer to the default SDL audio device: once the device is unpaused, SDL calls Pull
 * whenever it needs samples, and Pull has the mixer fill SDL's buffer. The mixer is held by
 * reference and must outlive this object.
 */
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer));
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms at 44.1 kHz: a click follows its cause within a frame or so
  want.callback = &SdlAudioOutput::Pull;
  // SDL hands this raw address to every callback, so the object has to stay in place; only the
  // owning pointer moves when Open returns.
  want.userdata = output.get();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (output->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing the device ends the callbacks before the object they use is gone.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  output->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine
