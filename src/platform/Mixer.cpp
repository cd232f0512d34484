/*
 * Holds the one table of SDL_mixer calls: LoadMixer fills it on first use, Mixer only looks.
 */
#include "platform/Mixer.h"

#include "platform/LateLibrary.h"

namespace {
JKB_LATE_OPEN(MixerCalls, JKB_MIXER_CALLS, JKB_LATE_FILE("SDL2_mixer"))

late_library::Table<MixerCalls> table("SDL_mixer", &Open);
}  // namespace

const MixerCalls* Mixer() { return table.Loaded(); }

const MixerCalls* LoadMixer(std::string& error) { return table.Load(error); }
