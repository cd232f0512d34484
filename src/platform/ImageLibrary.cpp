/*
 * Keeps one table of SDL_image's calls for the whole program, which ImageLibrary fills on demand
 * and ImageLibraryIfLoaded only looks up.
 */
#include "platform/ImageLibrary.h"

#include <SDL.h>

#include "platform/LateLibrary.h"

namespace {
JKB_LATE_OPEN(ImageCalls, JKB_IMAGE_CALLS, JKB_LATE_FILE("SDL2_image"))

late_library::Table<ImageCalls> table("SDL_image", &Open);
}  // namespace

const ImageCalls* ImageLibraryIfLoaded() { return table.Loaded(); }

const ImageCalls* ImageLibrary(std::string& error) {
    const ImageCalls* loaded = table.Load(error);
    // Passed through "%s" because the reason may itself contain percent signs.
    if (!loaded) SDL_SetError("%s", error.c_str());  // for the callers that report SDL's error
    return loaded;
}
