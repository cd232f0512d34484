// A picture turned by a quarter (the time attack's middle hand) or any other angle is drawn
// turned on the software renderer, the way round it was asked for, at its own size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace {
struct TurnCase {
    const char* name;
    Vec2 corners[4];  // screen pixels: the picture's bottom-left, bottom-right, top-right, top-left
    SDL_Point red;    // where its red top-left quarter lands
    SDL_Point clear[3];
};

// A 40 x 20 picture centred at (50, 50), red in its top-left quarter only.
const TurnCase kCases[] = {
    {"Upright", {{30, 60}, {70, 60}, {70, 40}, {30, 40}}, {40, 45}, {{60, 45}, {40, 55}, {60, 55}}},
    {"QuarterClockwise",
     {{40, 30}, {40, 70}, {60, 70}, {60, 30}},
     {55, 40},
     {{45, 40}, {55, 60}, {45, 60}}},
    {"QuarterAnticlockwise",
     {{60, 70}, {60, 30}, {40, 30}, {40, 70}},
     {45, 60},
     {{55, 60}, {45, 40}, {55, 40}}},
    // An eighth clockwise (a hand spinning on the versus page's result), and the same upside
    // down (its top edge first): a turned copy, not two triangles.
    {"EighthClockwise",
     {{28.787f, 42.929f}, {57.071f, 71.213f}, {71.213f, 57.071f}, {42.929f, 28.787f}},
     {46, 39},
     {{60, 53}, {39, 46}, {53, 60}}},
    {"EighthClockwiseUpsideDown",
     {{42.929f, 28.787f}, {71.213f, 57.071f}, {57.071f, 71.213f}, {28.787f, 42.929f}},
     {39, 46},
     {{46, 39}, {60, 53}, {53, 60}}},
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnedPicture : public ::testing::TestWithParam<TurnCase> {};

Uint8 RedAt(SDL_Surface* s, SDL_Point p) {
    Uint32 px = static_cast<Uint32*>(s->pixels)[p.y * (s->pitch / 4) + p.x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return r;
}
}  // namespace

TEST_P(TurnedPicture, LandsTheWayRoundItWasTurned) {
    const TurnCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.path + "/corner.svg";
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\">"
                           "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>";
    Picture pic("corner", path, 40, 20);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    Log log;
    log.SetEcho(false);
    {
        SdlRenderer r(sdl, log, SDL_PIXELFORMAT_RGBA32);
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Twice: the first frame and the one after, when the picture has its own raster.
        for (int frame = 0; frame < 2; ++frame) {
            r.Clear(Colour::Black());
            r.DrawQuad(&pic, c.corners, uvs, Colour::White(), {40, 20});
            r.Present();
            EXPECT_GT(RedAt(surface, c.red), 200) << "frame " << frame;
            for (SDL_Point p : c.clear)
                EXPECT_LT(RedAt(surface, p), 50)
                    << "frame " << frame << " at " << p.x << "," << p.y;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedPicture, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
