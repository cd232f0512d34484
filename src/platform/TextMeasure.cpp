/*
 * Finds a line's width from the shared cache of font facts first, then from the font library,
 * whose answer is noted in the cache for the next call. When neither can answer, an estimate
 * stands in.
 */
#include "platform/TextMeasure.h"

#include "platform/FileStream.h"
#include "platform/FontFacts.h"
#include "platform/FontLibrary.h"
#include "platform/Picture.h"

namespace {
// Measured at one large size and scaled, so that every size measures alike.
constexpr int kMeasureSize = 200;
}  // namespace

float LineWidth(const Font* font, const std::string& line, float size) {
    // size() counts bytes, not letters: five ASCII letters at size 60 give 180.
    float estimate = 0.6f * size * static_cast<float>(line.size());
    if (!font) return estimate;
    FontFacts& facts = FontFacts::Shared();
    int w = 0, h = 0;
    if (facts.Measure(font->Path(), kMeasureSize, line, w, h))
        return static_cast<float>(w) * size / kMeasureSize;
    std::string why;
    const FontCalls* ttf = FontLibrary(why);
    if (!ttf) return estimate;
    bool measured = false;
    SDL_RWops* rw = OpenFileStream(font->Path());
    // The 1 hands the stream to the font library to close.
    if (TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, kMeasureSize) : nullptr) {
        measured = ttf->SizeUTF8(f, line.c_str(), &w, &h) == 0;
        ttf->CloseFont(f);
    }
    if (!measured) return estimate;
    facts.NoteMeasure(font->Path(), kMeasureSize, line, w, h);
    return static_cast<float>(w) * size / kMeasureSize;
}
