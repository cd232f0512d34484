/*
 * Opens shared libraries and finds their functions through SDL; a failure returns null with the
 * reason in why, which success leaves untouched.
 */
#include "platform/LateLibrary.h"

#include <SDL.h>

namespace late_library {

void* Open(const char* file, std::string& why) {
    void* library = SDL_LoadObject(file);
    if (!library) why = SDL_GetError();
    return library;
}

void* Find(void* library, const char* file, const char* name, std::string& why) {
    void* call = SDL_LoadFunction(library, name);
    if (!call) why = std::string(file) + " has no " + name;
    return call;
}

}  // namespace late_library
