// SDL_image, reached the first time a picture must be read, rasterised or saved: a start
// whose pictures all come from the kept rasters draws its first frame without loading it (and
// the image codec libraries it pulls in). See platform/LateLibrary.h.
#pragma once

#include <SDL_image.h>

#include <string>

#include "platform/LateLibrary.h"

// The calls the game makes, each named as SDL_image's without the "IMG_" (IMG_GetError is
// a macro for SDL_GetError).
#define JKB_IMAGE_CALLS(X) X(IMG_, Load_RW) X(IMG_, LoadSizedSVG_RW) X(IMG_, SavePNG_RW) X(IMG_, Quit)

struct ImageCalls {
    JKB_IMAGE_CALLS(JKB_LATE_POINTER)
};

// Loads SDL_image the first time (later calls give the same answer); null with the reason
// (also as SDL's error) when its library or one of its calls is missing.
const ImageCalls* ImageLibrary(std::string& error);
// The calls when SDL_image was loaded already, else null (nothing is loaded).
const ImageCalls* ImageLibraryIfLoaded();
