/*
 * Composes several pictures into one that can be laid over a background, and draws it. A Builder
 * keeps a state for each pixel: AddSolid and AddBlended move it from clear to lone or solid as
 * members arrive in drawing order, Finish turns the states into per-row runs with their pixels,
 * and Draw copies or blends those runs onto a surface. Once AddBlended returns false the builder
 * may be partly updated and its result is of no use.
 */
#include "platform/sdl/Composite.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/RowBlit.h"

namespace composite {

namespace {
constexpr Uint32 kAlpha = 0xFF000000u;
}  // namespace

// lone_ takes its size from state_, so state_ must stay declared before it in the class.
Builder::Builder(int w, int h)
    : w_(w), h_(h), state_(static_cast<size_t>(w) * static_cast<size_t>(h), kClear),
      lone_(state_.size(), 0) {}

// Clips to the picture and marks pixels only; their colours come later from Finish's drawnInTurn.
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
            // A translucent pixel over kSolid matches no branch below and leaves the state as it
            // is, since drawnInTurn already holds that blend.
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
        // Rows with 2, 0 and 3 runs give rowStart 0, 2, 2, 5; the last entry, pushed after the
        // loop, closes the last row.
        p.rowStart.push_back(static_cast<uint32_t>(p.runs.size()));
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w_);
        for (int x = 0; x < w_;) {
            const uint8_t s = state_[row + static_cast<size_t>(x)];
            int end = x + 1;
            while (end < w_ && state_[row + static_cast<size_t>(end)] == s) ++end;
            // An empty picture, with w and h 0, tells that there are solid pixels but no drawn
            // members to read them from.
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

bool Draw(const Picture& p, SDL_Surface* target, int x0, int y0) {
    if (!target || x0 < 0 || y0 < 0 || x0 + p.w > target->w || y0 + p.h > target->h) return false;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return false;
    for (int y = 0; y < p.h; ++y) {
        // pitch counts bytes, so the row is found through Uint8 before x0 steps in whole pixels.
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<size_t>(y0 + y) * static_cast<size_t>(target->pitch)) +
                    x0;
        const Uint32* src = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.w);
        for (uint32_t k = p.rowStart[static_cast<size_t>(y)]; k < p.rowStart[static_cast<size_t>(y) + 1]; ++k) {
            const Picture::Run& run = p.runs[k];
            if (run.blend)
                row_blit::Blend(src + run.x, 0, dst + run.x, 0, run.n, 1);
            else
                std::memcpy(dst + run.x, src + run.x, static_cast<size_t>(run.n) * 4);
        }
    }
    if (lock) SDL_UnlockSurface(target);
    return true;
}

}  // namespace composite
