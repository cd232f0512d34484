/*
 * Loads SDL_ttf on first demand and pairs each successful Init with one Quit through the started
 * flag.
 */
#include "platform/FontLibrary.h"

#include <SDL.h>

namespace {
JKB_LATE_OPEN(FontCalls, JKB_FONT_CALLS, JKB_LATE_FILE("SDL2_ttf"))

late_library::Table<FontCalls> table("SDL_ttf", &Open);
bool started = false;  // TTF_Init done, and TTF_Quit not yet
}  // namespace

const FontCalls* FontLibraryIfLoaded() { return started ? table.Loaded() : nullptr; }

const FontCalls* FontLibrary(std::string& error) {
    const FontCalls* loaded = table.Load(error);
    // A failed Init leaves started false, so the next call tries again.
    if (loaded && !started) {
        if (loaded->Init() == 0) {
            started = true;
        } else {
            error = std::string("SDL_ttf could not start: ") + SDL_GetError();
            loaded = nullptr;
        }
    }
    if (!loaded) SDL_SetError("%s", error.c_str());  // for the callers that report SDL's error
    return loaded;
}

void FontLibraryQuit() {
    if (!started) return;
    started = false;
    // started is set only after a successful load, so the table is there.
    table.Loaded()->Quit();
}
