#pragma once
// Adds many short sounds into one mono stream. It knows no device: the window's audio output pulls samples from
// it on its own thread, and tests pull them directly, so every call is guarded by one lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

class Mixer {
 public:
  using VoiceId = std::uint32_t;  // 0 names no voice

  explicit Mixer(int sampleRate = 44100, int maxVoices = 16);

  int sampleRate() const { return sampleRate_; }

  // Starts `sound` at `gain`, `pitch` times its speed (and pitch). When every voice is busy the one that would
  // be heard least (the quietest, the nearest to its end) gives way; a sound quieter than all of them is dropped
  // and returns 0. A looping sound plays until stopped.
  VoiceId Play(std::shared_ptr<const Sound> sound, float gain, float pitch = 1.0f);
  void Stop(VoiceId voice);
  void StopAll();
  bool Playing(VoiceId voice) const;
  int activeVoices() const;

  // Scales everything mixed from now on; 0 silences without stopping the voices.
  void SetMasterGain(float gain);

  // Writes `frames` samples: the sum of the voices, resampled by their pitch, under a soft limit that leaves a
  // sum within ±kLimitKnee untouched and keeps any sum inside ±1. Voices that end are freed.
  void Mix(float* out, int frames);

  static constexpr float kLimitKnee = 0.8f;

 private:
  struct Voice {
    std::shared_ptr<const Sound> sound;
    VoiceId id = 0;
    double position = 0.0;  // in the sound's samples
    float step = 1.0f;      // sound samples per output sample
    float gain = 1.0f;
  };

  float Audibility(const Voice& voice) const;

  mutable std::mutex mutex_;
  int sampleRate_;
  std::size_t maxVoices_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterGain_ = 1.0f;
};

}  // namespace engine
