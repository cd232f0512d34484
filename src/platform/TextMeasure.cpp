#include "platform/TextMeasure.h"

#include <SDL_ttf.h>

#include "platform/FileStream.h"
#include "platform/Picture.h"

namespace {
// Measured at one large size and scaled, so that every size measures alike.
constexpr int kMeasureSize = 200;
}  // namespace

float LineWidth(const Font* font, const std::string& line, float size) {
    float estimate = 0.6f * size * static_cast<float>(line.size());
    if (!font || TTF_Init() != 0) return estimate;
    int w = 0, h = 0;
    bool measured = false;
    SDL_RWops* rw = OpenFileStream(font->Path());
    if (TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, kMeasureSize) : nullptr) {
        measured = TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0;
        TTF_CloseFont(f);
    }
    TTF_Quit();  // TTF_Init and TTF_Quit are counted, so a renderer's font stays open
    return measured ? static_cast<float>(w) * size / kMeasureSize : estimate;
}
