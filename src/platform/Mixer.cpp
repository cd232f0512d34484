#include "platform/Mixer.h"

#include "platform/LateLibrary.h"

namespace {
#ifndef __EMSCRIPTEN__
// The library's file as the system's loader names it (its major version's).
#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

const MixerCalls* Open(MixerCalls& calls, std::string& why) {
    const char* file = kLibrary;
    void* library = late_library::Open(file, why);  // kept for the rest of the run
    if (!library) return nullptr;
#define JKB_MIXER_FIND(name) JKB_LATE_FIND(Mix_, name)
    JKB_MIXER_CALLS(JKB_MIXER_FIND)
#undef JKB_MIXER_FIND
    return &calls;
}
#else
// Linked in: the same calls, taken directly.
const MixerCalls* Open(MixerCalls& calls, std::string&) {
#define JKB_MIXER_TAKE(name) JKB_LATE_TAKE(Mix_, name)
    JKB_MIXER_CALLS(JKB_MIXER_TAKE)
#undef JKB_MIXER_TAKE
    return &calls;
}
#endif

late_library::Table<MixerCalls> table("SDL_mixer", &Open);
}  // namespace

const MixerCalls* Mixer() { return table.Loaded(); }

const MixerCalls* LoadMixer(std::string& error) { return table.Load(error); }
