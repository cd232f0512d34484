// SDL_mixer, reached only once the sound starts. On a desktop its library (with the codec
// libraries it pulls in, a good part of the program's loading time) is opened when the audio
// device is, after the window's first frame, instead of with the program; the web build links
// it in and takes the same calls directly.
#pragma once

#include <SDL_mixer.h>

#include <string>

#include "platform/LateLibrary.h"

// The calls the game makes, each named as SDL_mixer's without the "Mix_" (Mix_PlayChannel
// is a macro for PlayChannelTimed, Mix_GetError one for SDL_GetError).
#define JKB_MIXER_CALLS(X)                                                                \
    X(Mix_, Init) X(Mix_, Quit) X(Mix_, OpenAudio) X(Mix_, CloseAudio) X(Mix_, QuerySpec)     \
    X(Mix_, SetPostMix) X(Mix_, AllocateChannels) X(Mix_, LoadWAV_RW) X(Mix_, LoadMUS_RW)     \
    X(Mix_, FreeChunk) X(Mix_, FreeMusic) X(Mix_, PlayChannelTimed) X(Mix_, PlayMusic)        \
    X(Mix_, Volume) X(Mix_, VolumeMusic) X(Mix_, HaltChannel) X(Mix_, HaltMusic)              \
    X(Mix_, Pause) X(Mix_, Resume) X(Mix_, PauseMusic) X(Mix_, ResumeMusic) X(Mix_, Playing)  \
    X(Mix_, PlayingMusic)

struct MixerCalls {
    JKB_MIXER_CALLS(JKB_LATE_POINTER)
};

// The library's calls once LoadMixer has found them; null before, and where it could not.
const MixerCalls* Mixer();
// Loads SDL_mixer the first time (later calls give the same answer); null with the reason
// when its library or one of its calls is missing.
const MixerCalls* LoadMixer(std::string& error);
