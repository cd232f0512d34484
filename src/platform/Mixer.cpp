#include "platform/Mixer.h"

#include <SDL.h>

namespace {
MixerCalls calls;
bool tried = false;
const MixerCalls* loaded = nullptr;
std::string failure;

#ifndef __EMSCRIPTEN__
// The library's file as the system's loader names it (its major version's).
#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

const MixerCalls* Open(std::string& why) {
    void* library = SDL_LoadObject(kLibrary);  // kept for the rest of the run
    if (!library) {
        why = SDL_GetError();
        return nullptr;
    }
#define JKB_MIXER_FIND(name)                                                              \
    calls.name = reinterpret_cast<decltype(calls.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    if (!calls.name) {                                                                    \
        why = std::string(kLibrary) + " has no Mix_" #name;                               \
        return nullptr;                                                                   \
    }
    JKB_MIXER_CALLS(JKB_MIXER_FIND)
#undef JKB_MIXER_FIND
    return &calls;
}
#else
// Linked in: the same calls, taken directly.
const MixerCalls* Open(std::string&) {
#define JKB_MIXER_TAKE(name) calls.name = &::Mix_##name;
    JKB_MIXER_CALLS(JKB_MIXER_TAKE)
#undef JKB_MIXER_TAKE
    return &calls;
}
#endif
}  // namespace

const MixerCalls* Mixer() { return loaded; }

const MixerCalls* LoadMixer(std::string& error) {
    if (!tried) {
        tried = true;
        loaded = Open(failure);
        if (!loaded) failure = "SDL_mixer could not be loaded: " + failure;
    }
    if (!loaded) error = failure;
    return loaded;
}
