// Whether a picture draws anything is learnt from the renderer's own raster when it has
// pixels, so drawing the game's pictures never parses a file twice; only a raster without a
// visible pixel asks the picture's check, which then hides it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace {
Uint32 Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
}  // namespace

TEST(PictureCheck, ARasterWithPixelsSettlesItAndAnEmptyOneAsksTheCheckOnce) {
    TempDir dir;
    const std::string empty = dir.path + "/empty.svg";
    std::ofstream(empty) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                            "<rect width=\"5\" height=\"5\" fill=\"none\"/></svg>";
    int shapeChecks = 0, emptyChecks = 0;
    Picture shape("panel", JKB_SOURCE_ASSET_DIR "/art/panel.svg", 100, 100, [&] {
        ++shapeChecks;
        return true;
    });
    Picture nothing("empty", empty, 10, 10, [&] {
        ++emptyChecks;
        return false;
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Log log;
    log.SetEcho(false);
    {
        SdlRenderer r(sdl, log, SDL_PIXELFORMAT_RGBA32);
        const Vec2 c[4] = {{0, 64}, {64, 64}, {64, 0}, {0, 0}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int frame = 0; frame < 3; ++frame) {
            r.Clear(Colour::Black());
            r.DrawQuad(&nothing, c, uv, Colour::White(), {64, 64});
            r.Present();
            EXPECT_EQ(Pixel(surface, 32, 32), SDL_MapRGBA(surface->format, 0, 0, 0, 255));
            r.Clear(Colour::Black());
            r.DrawQuad(&shape, c, uv, Colour::White(), {64, 64});
            r.Present();
            EXPECT_NE(Pixel(surface, 32, 32), SDL_MapRGBA(surface->format, 0, 0, 0, 255));
        }
    }
    EXPECT_EQ(shapeChecks, 0) << "its pixels said it draws something";
    EXPECT_EQ(emptyChecks, 1);
    EXPECT_TRUE(nothing.IsMissing());
    EXPECT_FALSE(shape.IsMissing());
    EXPECT_EQ(shapeChecks, 0);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
