#pragma once
// engine/audio: sounds synthesised from recipes in content, mixed in software, heard through SDL.
//   Sound, Synthesize(recipe)   mono samples; notes of a waveform gliding in pitch under an envelope
//   SoundBank::Load(file)       named sounds from a "sound_bank" content file
//   Mixer                       voices with gain and pitch, voice stealing, a soft limit; pulled by the output
//   SoundPlayer                 a bank over a mixer: what the game plays through, found among a world's services
//   SdlAudioOutput (engine::audio_sdl, the window only)   the device; absent on a machine without one

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/synth.h"
