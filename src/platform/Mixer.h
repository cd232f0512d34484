// SDL_mixer, reached only once the sound starts. On a desktop its library (with the codec
// libraries it pulls in, a good part of the program's loading time) is opened when the audio
// device is, after the window's first frame, instead of with the program; the web build links
// it in and takes the same calls directly.
#pragma once

#include <SDL_mixer.h>

#include <string>

// The calls the game makes, each named as SDL_mixer's without the "Mix_" (Mix_PlayChannel
// is a macro for PlayChannelTimed, Mix_GetError one for SDL_GetError).
#define JKB_MIXER_CALLS(X)                                                                   \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(SetPostMix) X(AllocateChannels) \
    X(LoadWAV_RW) X(LoadMUS_RW) X(FreeChunk) X(FreeMusic) X(PlayChannelTimed) X(PlayMusic)   \
    X(Volume) X(VolumeMusic) X(HaltChannel) X(HaltMusic) X(Pause) X(Resume) X(PauseMusic)    \
    X(ResumeMusic) X(Playing) X(PlayingMusic)

struct MixerCalls {
#define JKB_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    JKB_MIXER_CALLS(JKB_MIXER_POINTER)
#undef JKB_MIXER_POINTER
};

// The library's calls once LoadMixer has found them; null before, and where it could not.
const MixerCalls* Mixer();
// Loads SDL_mixer the first time (later calls give the same answer); null with the reason
// when its library or one of its calls is missing.
const MixerCalls* LoadMixer(std::string& error);
