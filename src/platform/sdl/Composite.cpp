#include "platform/sdl/Composite.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/sdl/RowBlit.h"

namespace composite {

namespace {
constexpr Uint32 kAlpha = 0xFF000000u;
constexpr int kWideRun = 16;
}  // namespace

Builder::Builder(int w, int h)
    : w_(w), h_(h), state_(static_cast<size_t>(w) * static_cast<size_t>(h), kClear),
      lone_(state_.size(), 0) {}

void Builder::AddSolid(const SDL_Rect& r) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, h_); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, w_); ++x)
            state_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = kSolid;
    anySolid_ = anySolid_ || (r.w > 0 && r.h > 0);
}

bool Builder::AddBlended(const SDL_Rect& r, const Uint32* pixels, int pitch, bool lone) {
    if (r.x < 0 || r.y < 0 || r.x + r.w > w_ || r.y + r.h > h_) return false;
    for (int y = 0; y < r.h; ++y) {
        const Uint32* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        const size_t at =
            static_cast<size_t>(r.y + y) * static_cast<size_t>(w_) + static_cast<size_t>(r.x);
        for (int x = 0; x < r.w; ++x) {
            const Uint32 a = row[x] & kAlpha;
            if (a == 0) continue;  // blends to nothing
            uint8_t& s = state_[at + static_cast<size_t>(x)];
            if (a == kAlpha) {
                s = kSolid;
                anySolid_ = true;
            } else if (s == kClear) {
                if (!lone) return false;
                s = kLone;
                lone_[at + static_cast<size_t>(x)] = row[x];
            } else if (s == kLone) {
                return false;  // translucent over translucent
            }
        }
    }
    return true;
}

Picture Builder::Finish(const Uint32* drawnInTurn) const {
    Picture p;
    p.w = w_;
    p.h = h_;
    p.pixels.assign(state_.size(), 0);
    p.rowStart.reserve(static_cast<size_t>(h_) + 1);
    for (int y = 0; y < h_; ++y) {
        p.rowStart.push_back(static_cast<uint32_t>(p.runs.size()));
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w_);
        for (int x = 0; x < w_;) {
            const uint8_t s = state_[row + static_cast<size_t>(x)];
            int end = x + 1;
            while (end < w_ && state_[row + static_cast<size_t>(end)] == s) ++end;
            if (s == kSolid && !drawnInTurn) return {};
            if (s != kClear)
                p.runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), s == kLone});
            for (int i = x; i < end; ++i) {
                const size_t at = row + static_cast<size_t>(i);
                p.pixels[at] = s == kLone ? lone_[at] : s == kSolid ? drawnInTurn[at] : 0;
            }
            x = end;
        }
    }
    p.rowStart.push_back(static_cast<uint32_t>(p.runs.size()));
    return p;
}

namespace {
// SDL's blend of a pixel with straight alpha a (1 to 254) in its top byte over d: each colour
// byte and the top byte (taken as 255 in the source) become (s * a >> 8) + (d * (255 - a) >> 8),
// two bytes at a time.
inline Uint32 Blend(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, na = 255 - a;
    s |= kAlpha;
    const Uint32 lo = ((((s & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu) +
                      ((((d & 0x00FF00FFu) * na) >> 8) & 0x00FF00FFu);
    const Uint32 hi = ((((s >> 8) & 0x00FF00FFu) * a) & 0xFF00FF00u) +
                      ((((d >> 8) & 0x00FF00FFu) * na) & 0xFF00FF00u);
    return lo + hi;
}
}  // namespace

void Draw(const Picture& p, SDL_Surface* target, int x0, int y0) {
    if (!target || x0 < 0 || y0 < 0 || x0 + p.w > target->w || y0 + p.h > target->h) return;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;
    for (int y = 0; y < p.h; ++y) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<size_t>(y0 + y) * static_cast<size_t>(target->pitch)) +
                    x0;
        const Uint32* src = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.w);
        for (uint32_t k = p.rowStart[static_cast<size_t>(y)]; k < p.rowStart[static_cast<size_t>(y) + 1]; ++k) {
            const Picture::Run& run = p.runs[k];
            if (!run.blend) {
                std::memcpy(dst + run.x, src + run.x, static_cast<size_t>(run.n) * 4);
                continue;
            }
            // A long run takes the blend that does several pixels at once (the same
            // arithmetic); a short one is not worth its call.
            if (run.n >= kWideRun)
                row_blit::Blend(src + run.x, 0, dst + run.x, 0, run.n, 1);
            else
                for (int i = run.x; i < run.x + run.n; ++i) dst[i] = Blend(src[i], dst[i]);
        }
    }
    if (lock) SDL_UnlockSurface(target);
}

bool BlendsAsSdl(Uint32 srcFormat, Uint32 dstFormat) {
    // Every alpha from 1 to 254 (across) over rows of source and target colours and target
    // top bytes, blended by SDL's software renderer and by Draw.
    constexpr int kW = 254, kH = 24;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, srcFormat);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, dstFormat);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, dstFormat);
    SDL_Renderer* r = bySdl ? SDL_CreateSoftwareRenderer(bySdl) : nullptr;
    bool same = src && byUs && r && src->format->BytesPerPixel == 4 &&
                bySdl->format->BytesPerPixel == 4 && src->format->Amask == kAlpha &&
                (bySdl->format->Amask == kAlpha ||
                 (bySdl->format->Amask == 0 &&
                  (bySdl->format->Rmask | bySdl->format->Gmask | bySdl->format->Bmask) == ~kAlpha));
    if (same) {
        Picture p;
        p.w = kW;
        p.h = kH;
        for (int y = 0; y < kH; ++y) {
            p.rowStart.push_back(static_cast<uint32_t>(p.runs.size()));
            p.runs.push_back({0, static_cast<uint16_t>(kW), true});
            for (int x = 0; x < kW; ++x) {
                const Uint32 a = static_cast<Uint32>(x + 1);
                const Uint32 c = static_cast<Uint32>(y * 37 + x * 11) * 0x01030507u;
                p.pixels.push_back((c & ~kAlpha) | a << 24);
                const Uint32 d = static_cast<Uint32>(y * 53 + x * 7 + 13) * 0x07050301u;
                static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = d;
                static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x] = d;
            }
            std::memcpy(static_cast<Uint8*>(src->pixels) + y * src->pitch,
                        p.pixels.data() + static_cast<size_t>(y) * kW, kW * 4);
        }
        p.rowStart.push_back(static_cast<uint32_t>(p.runs.size()));
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, src);
        Uint32 format = 0;
        same = t && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 && format == srcFormat;
        if (same) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_RenderFlush(r);
            Draw(p, byUs, 0, 0);
            for (int y = 0; y < kH && same; ++y)
                same = std::memcmp(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch,
                                   static_cast<Uint8*>(byUs->pixels) + y * byUs->pitch, kW * 4) == 0;
        }
        if (t) SDL_DestroyTexture(t);
    }
    if (r) SDL_DestroyRenderer(r);
    for (SDL_Surface* s : {src, bySdl, byUs})
        if (s) SDL_FreeSurface(s);
    return same;
}

}  // namespace composite
