// Rectangles that meet at a fractional pixel (the pieces of a nine-slice image, drawn through
// the software renderer) leave no seam between them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
}  // namespace

TEST(Seams, QuadsMeetingAtAFractionalEdgeLeaveNoGap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    Log log;
    log.SetEcho(false);
    {
        SdlRenderer r(sdl, log);
        r.Clear(Colour::Black());
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Three rectangles side by side, their shared edges at x = 40.6 and 120.3.
        const float xs[4] = {10.2f, 40.6f, 120.3f, 180.7f};
        for (int i = 0; i < 3; ++i) {
            const Vec2 c[4] = {
                {xs[i], 30.5f}, {xs[i + 1], 30.5f}, {xs[i + 1], 9.5f}, {xs[i], 9.5f}};
            r.DrawQuad(nullptr, c, uvs, Colour::White(), {xs[i + 1] - xs[i], 21});
        }
        r.Present();
        Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
        for (int x = 12; x < 179; ++x) EXPECT_EQ(PixelAt(surface, x, 20), white) << "x " << x;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
