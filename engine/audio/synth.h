#pragma once
// Sounds made from a few parameters rather than shipped as recordings: each sound is a sum of notes, each note a
// waveform gliding from one pitch to another under a short attack and an exponential decay.

#include <vector>

#include "engine/audio/sound.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Noise };

struct Note {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;     // seconds from the sound's start
  float duration = 0.1f;  // seconds
  float frequency = 440.0f;
  float frequencyEnd = 440.0f;  // reached at the end of the note, gliding exponentially
  float volume = 0.5f;
  float attack = 0.005f;  // seconds of linear rise
  float decay = 0.0f;     // time constant of the fall after the attack; 0 holds the level
};

struct SoundRecipe {
  std::vector<Note> notes;
  float length = 0.0f;  // seconds; 0 ends the sound with its last note
  bool loop = false;
};

// The recipe rendered at `sampleRate`. Every note ends with a few milliseconds of fade so that none clicks; noise
// comes from a fixed sequence, so the same recipe always gives the same samples.
Sound Synthesize(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine
