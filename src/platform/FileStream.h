// An SDL stream over a file the game reads (a picture, a sound, the font), opened as every
// file is (FileSystem::OpenRegular): it cannot block, and anything but a regular file is
// refused, so a named pipe in the asset folder never hangs a start.
#pragma once

#include <SDL.h>

#include <string>

// Null, with SDL's error set to the reason, when the file cannot be opened or is not a
// regular file. The stream closes the file.
SDL_RWops* OpenFileStream(const std::string& path);
