/*
 * Turns a path into an SDL stream through a descriptor and a stdio file, each step taking
 * ownership from the last.
 */
#include "platform/FileStream.h"

#include <unistd.h>

#include <cstdio>

#include "platform/FileSystem.h"

SDL_RWops* OpenFileStream(const std::string& path) {
    std::string error;
    const int fd = FileSystem::OpenRegular(path, error);
    if (fd < 0) {
        SDL_SetError("%s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        SDL_SetError("%s: cannot be read", path.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    // SDL took no ownership, so the file is closed here.
    if (!rw) std::fclose(file);
    return rw;
}
