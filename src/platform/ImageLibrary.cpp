#include "platform/ImageLibrary.h"

#include <SDL.h>

#include "platform/LateLibrary.h"

namespace {
#ifndef __EMSCRIPTEN__
#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_image-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";
#endif

const ImageCalls* Open(ImageCalls& calls, std::string& why) {
    const char* file = kLibrary;
    void* library = late_library::Open(file, why);  // kept for the rest of the run
    if (!library) return nullptr;
#define JKB_IMAGE_FIND(name) JKB_LATE_FIND(IMG_, name)
    JKB_IMAGE_CALLS(JKB_IMAGE_FIND)
#undef JKB_IMAGE_FIND
    return &calls;
}
#else
const ImageCalls* Open(ImageCalls& calls, std::string&) {
#define JKB_IMAGE_TAKE(name) JKB_LATE_TAKE(IMG_, name)
    JKB_IMAGE_CALLS(JKB_IMAGE_TAKE)
#undef JKB_IMAGE_TAKE
    return &calls;
}
#endif

late_library::Table<ImageCalls> table("SDL_image", &Open);
}  // namespace

const ImageCalls* ImageLibraryIfLoaded() { return table.Loaded(); }

const ImageCalls* ImageLibrary(std::string& error) {
    const ImageCalls* loaded = table.Load(error);
    if (!loaded) SDL_SetError("%s", error.c_str());  // for the callers that report SDL's error
    return loaded;
}
