// SDL_ttf, reached the first time a text must be measured or rendered or a font checked: a
// start whose texts all come from the kept rasters and measures (see FontFacts) draws its
// first frame without loading it, nor FreeType, HarfBuzz and what they pull in. See
// platform/LateLibrary.h.
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "platform/LateLibrary.h"

// The calls the game makes, each named as SDL_ttf's without the "TTF_" (TTF_GetError is a
// macro for SDL_GetError).
#define JKB_FONT_CALLS(X)                                                                  \
    X(TTF_, Init) X(TTF_, Quit) X(TTF_, OpenFontRW) X(TTF_, CloseFont) X(TTF_, SizeUTF8)   \
    X(TTF_, RenderUTF8_Blended) X(TTF_, SetFontHinting) X(TTF_, GlyphIsProvided32)         \
    X(TTF_, RenderGlyph32_Blended)

struct FontCalls {
    JKB_FONT_CALLS(JKB_LATE_POINTER)
};

// Loads SDL_ttf and initialises it the first time (later calls give the same answer); null
// with the reason (also as SDL's error) when its library, one of its calls or its start
// fails. It stays initialised until FontLibraryQuit.
const FontCalls* FontLibrary(std::string& error);
// The calls when SDL_ttf was loaded already, else null (nothing is loaded).
const FontCalls* FontLibraryIfLoaded();
// Ends SDL_ttf's use where FontLibrary started it (every font closed by then).
void FontLibraryQuit();
