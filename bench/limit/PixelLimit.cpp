/*
 * Draws frames of a chosen pixel cost from three pictures made once, at construction, so that
 * drawing itself is only SDL_RenderCopy calls. One helper fills each picture from a colour
 * function; Draw lays down the opaque one and passes the other two to Blend, which turns a pixel
 * count into copies. A picture that could not be made stays null and shows in Ready().
 */
#include "limit/PixelLimit.h"

#include <vector>

namespace {
// A texture of w x h in format, filled by pixel(x, y) given as r, g, b, a.
template <class Pixel>
SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, Uint32 format, SDL_BlendMode blend,
                         Pixel pixel) {
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    if (!t || !f) {
        if (t) SDL_DestroyTexture(t);
        if (f) SDL_FreeFormat(f);
        return nullptr;
    }
    // One Uint32 per pixel with no row padding, which is why the pitch below is w * 4: format has
    // to be a four-byte one.
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = pixel(x, y);
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                SDL_MapRGBA(f, c.r, c.g, c.b, c.a);
        }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_FreeFormat(f);
    SDL_SetTextureBlendMode(t, blend);
    return t;
}
}  // namespace

PixelLimit::PixelLimit(SDL_Renderer* renderer, int w, int h, Uint32 targetFormat)
    : renderer_(renderer), w_(w), h_(h) {
    opaque_ = MakeTexture(renderer, w, h, targetFormat, SDL_BLENDMODE_NONE, [](int x, int y) {
        return SDL_Color{77, static_cast<Uint8>(x), static_cast<Uint8>(y), 255};
    });
    // Without an alpha channel SDL_MapRGBA would drop the alpha, and the translucent picture would
    // blend as a solid one.
    Uint32 alphaFormat =
        SDL_ISPIXELFORMAT_ALPHA(targetFormat) ? targetFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
    solid_ = MakeTexture(renderer, w, h, alphaFormat, SDL_BLENDMODE_BLEND, [](int x, int y) {
        return SDL_Color{255, static_cast<Uint8>(x), static_cast<Uint8>(y), 255};
    });
    // Every pixel translucent, so none takes a blitter's shortcut for clear or solid pixels.
    translucent_ =
        MakeTexture(renderer, w, h, alphaFormat, SDL_BLENDMODE_BLEND, [](int x, int y) {
            // Alpha runs from 128 to 254, never 0 or 255: x + y = 126 gives 254, and 127 starts
            // again at 128.
            return SDL_Color{255, static_cast<Uint8>(x), static_cast<Uint8>(y),
                             static_cast<Uint8>(128 + (x + y) % 127)};
        });
}

PixelLimit::~PixelLimit() {
    if (opaque_) SDL_DestroyTexture(opaque_);
    if (solid_) SDL_DestroyTexture(solid_);
    if (translucent_) SDL_DestroyTexture(translucent_);
}

void PixelLimit::Draw(long solid, long translucent) {
    SDL_RenderCopy(renderer_, opaque_, nullptr, nullptr);
    Blend(solid_, solid);
    Blend(translucent_, translucent);
}

void PixelLimit::Blend(SDL_Texture* texture, long pixels) {
    const long screen = static_cast<long>(w_) * h_;
    // On 540 x 960, 1000000 pixels make one whole screen (518400), then 891 rows, then 460 pixels
    // of row 891.
    for (; pixels >= screen; pixels -= screen) SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    const int rows = static_cast<int>(pixels / w_);
    const int rest = static_cast<int>(pixels % w_);
    if (rows > 0) {
        SDL_Rect r{0, 0, w_, rows};
        SDL_RenderCopy(renderer_, texture, &r, &r);
    }
    if (rest > 0) {
        SDL_Rect r{0, rows, rest, 1};
        SDL_RenderCopy(renderer_, texture, &r, &r);
    }
}
