// Every page and a round in play, drawn by renderers that take different shortcuts, compared
// pixel by pixel: the shortcuts that must not change a pixel (leaving out hidden layers,
// copying cached layers, copying opaque pictures) against drawing without them, and the
// whole fast path against the plain one (blended, scaled from half-octave rasters) within
// what resampling a picture at its drawn size changes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "look/Palette.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/PageShots.h"
#include "support/SurfaceCanvas.h"

namespace {
using Options = SdlRenderer::Options;

// How two frames differ: pixels that differ at all, pixels whose largest channel difference
// exceeds 64, and the mean channel difference.
struct Difference {
    long any = 0, large = 0;
    double mean = 0;
    long total = 0;
};
Difference Compare(const Canvas& a, const Canvas& b) {
    Difference d;
    int w = a.surface->w, h = a.surface->h;
    d.total = static_cast<long>(w) * h;
    double sum = 0;
    // Only the channels the format has (a window's XRGB8888 leaves its top byte undefined).
    const SDL_PixelFormat* f = a.surface->format;
    Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    for (long i = 0; i < d.total; ++i) {
        Uint32 p = a.Pixels()[i] & used, q = b.Pixels()[i] & used;
        if (p == q) continue;
        ++d.any;
        int worst = 0;
        for (int s = 0; s < 32; s += 8) {
            int c = std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255));
            worst = std::max(worst, c);
            sum += c;
        }
        if (worst > 64) ++d.large;
    }
    d.mean = sum / (static_cast<double>(d.total) * 4);
    return d;
}

std::string FileName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '@') c = '_';
    return name + ".png";
}

// Draws every frame with both renderers and calls check at the plan's frames.
template <class Check>
void SideBySide(page_shots::Plan plan, Options a, Options b, bool round, int shard, int shards,
                Check check, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    std::unique_ptr<Canvas> ca, cb;
    int page = -1;
    std::string current;
    plan.everyFrame = [&](const Scene& scene) {
        ca->Draw(scene);
        cb->Draw(scene);
    };
    plan.shot = [&](const Scene&, const std::string& name) { check(name, *ca, *cb); };
    // Each page starts with fresh renderers, as the game starts with empty caches.
    plan.beginPage = [&](const std::string&) {
        ++page;
        if (page % shards != shard) return false;
        ca = std::make_unique<Canvas>(plan.width, plan.height, a, format);
        cb = std::make_unique<Canvas>(plan.width, plan.height, b, format);
        return true;
    };
    if (round) {
        plan.frames = {20, 40, 55, 70, 100, 130};
        page_shots::RunRound(plan);
    } else {
        page_shots::RunPages(plan);
    }
}

constexpr int kShards = 8;
class PageDrawing : public ::testing::TestWithParam<int> {};

Options Without(bool Options::*what) {
    Options o;
    o.*what = false;
    return o;
}
}  // namespace

// Leaving hidden layers out and copying unchanged layers from their cache change no pixel.
TEST_P(PageDrawing, CachedDrawingMatchesUncachedPixelForPixel) {
    Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    SideBySide({}, Options{}, plain, false, GetParam(), kShards,
               [](const std::string& name, const Canvas& a, const Canvas& b) {
                   Difference d = Compare(a, b);
                   EXPECT_EQ(d.any, 0) << name;
               });
}

TEST(PageDrawingRound, CachedDrawingMatchesUncachedPixelForPixelMidBeat) {
    Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    int cachedLayers = 0;
    SideBySide({}, Options{}, plain, true, 0, 1,
               [&](const std::string& name, const Canvas& a, const Canvas& b) {
                   EXPECT_EQ(Compare(a, b).any, 0) << name;
                   cachedLayers += a.renderer->CachedLayersUsed();
               });
    // The bands of the round are the layers the cache is for: it must be in use.
    EXPECT_GT(cachedLayers, 0);
}

// A software window's surface has no alpha channel (XRGB8888): pictures keep theirs, so what
// is translucent stays translucent, and the cache still changes no pixel.
TEST(PageDrawingRound, OnATargetWithoutAlphaTheFastPathStaysCloseAndTheCacheExact) {
    Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    SideBySide(
        {}, Options{}, plain, true, 0, 1,
        [](const std::string& name, const Canvas& a, const Canvas& b) {
            EXPECT_EQ(Compare(a, b).any, 0) << name;
        },
        SDL_PIXELFORMAT_RGB888);
    SideBySide(
        {}, Options{}, SdlRenderer::Reference(), true, 0, 1,
        [](const std::string& name, const Canvas& a, const Canvas& b) {
            Difference d = Compare(a, b);
            EXPECT_LE(d.large, d.total * 4 / 100) << name;
            EXPECT_LT(d.mean, 1.5) << name;
        },
        SDL_PIXELFORMAT_RGB888);
}

// Copies written straight into the target's pixels give the pixels SDL's blits give, on a
// window's format and on the offscreen one, every page and a round in play.
TEST_P(PageDrawing, StraightCopiesMatchSdlPixelForPixel) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32}) {
        long straight = 0;
        SideBySide(
            {}, Options{}, Without(&Options::straightCopies), false, GetParam(), kShards,
            [&](const std::string& name, const Canvas& a, const Canvas& b) {
                EXPECT_EQ(Compare(a, b).any, 0) << name << " " << SDL_GetPixelFormatName(format);
                straight += a.renderer->StraightCopies();
                EXPECT_EQ(b.renderer->StraightCopies(), 0);
            },
            format);
        EXPECT_GT(straight, 0) << SDL_GetPixelFormatName(format);
    }
}

TEST(PageDrawingRound, StraightCopiesMatchSdlPixelForPixelMidBeat) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32}) {
        long straight = 0, layers = 0;
        SideBySide(
            {}, Options{}, Without(&Options::straightCopies), true, 0, 1,
            [&](const std::string& name, const Canvas& a, const Canvas& b) {
                EXPECT_EQ(Compare(a, b).any, 0) << name << " " << SDL_GetPixelFormatName(format);
                straight += a.renderer->StraightCopies();
                layers += a.renderer->CachedLayersUsed();
            },
            format);
        EXPECT_GT(straight, 0);
        EXPECT_GT(layers, 0);  // the bands' kept layers, copied straight too
    }
}

// An opaque picture or fill copied without blending gives the pixels blending gives.
TEST_P(PageDrawing, OpaqueCopyMatchesBlendingPixelForPixel) {
    Options direct = Without(&Options::cacheLayers);
    direct.cullHidden = false;
    Options blended = direct;
    blended.opaqueCopy = false;
    SideBySide({}, direct, blended, false, GetParam(), kShards,
               [](const std::string& name, const Canvas& a, const Canvas& b) {
                   EXPECT_EQ(Compare(a, b).any, 0) << name;
               });
}

// The fast path against the plain one (every layer blended, pictures scaled from half-octave
// rasters, as the game drew before it had a fast path). Rasterising at the drawn size moves
// anti-aliased edges and text by up to half a pixel: at most 4 % of the pixels may differ by
// more than 64 in a channel, and the mean channel difference stays under 1.5.
TEST_P(PageDrawing, FastDrawingStaysCloseToThePlainDrawing) {
    const char* dump = std::getenv("JKB_SHOT_DIR");
    SideBySide(
        {}, Options{}, SdlRenderer::Reference(), false, GetParam(), kShards,
        [&](const std::string& name, const Canvas& a, const Canvas& b) {
            Difference d = Compare(a, b);
            EXPECT_LE(d.large, d.total * 4 / 100) << name;
            EXPECT_LT(d.mean, 1.5) << name;
            if (dump) {
                IMG_SavePNG(a.surface, (std::string(dump) + "/new_" + FileName(name)).c_str());
                IMG_SavePNG(b.surface, (std::string(dump) + "/ref_" + FileName(name)).c_str());
            }
            std::printf("%s: %ld differ, %ld by more than 64, mean %.3f\n", name.c_str(), d.any,
                        d.large, d.mean);
        });
}

INSTANTIATE_TEST_SUITE_P(Shards, PageDrawing, ::testing::Range(0, kShards));
