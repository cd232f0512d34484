// Rasters kept on disk: a second renderer draws a picture from the cache with the very pixels
// a fresh raster gives, without rasterising; a damaged, foreign or stale entry is ignored.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace {
struct Drawing {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Log log;
    std::unique_ptr<SdlRenderer> r;
    explicit Drawing(const std::string& cache) {
        log.SetEcho(false);
        r = std::make_unique<SdlRenderer>(sdl, log, SDL_PIXELFORMAT_RGBA32);
        r->SetRasterCache(cache);
    }
    ~Drawing() {
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> Draw(const Picture& pic) {
        const Vec2 c[4] = {{5, 85}, {115, 85}, {115, 5}, {5, 5}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        r->Clear(Colour::Black());
        r->DrawQuad(&pic, c, uv, Colour::White(), {110, 80});
        r->Present();
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        return {px, px + surface->w * surface->h};
    }
};
std::vector<std::filesystem::path> Entries(const std::string& dir) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
    return out;
}
}  // namespace

TEST(RasterCache, ASecondRunDrawsTheSamePixelsFromTheCacheAndIgnoresDamagedEntries) {
    TempDir dir;
    const std::string cache = dir.path + "/rasters";
    Picture pic("title", JKB_SOURCE_ASSET_DIR "/art/title.svg", 800, 400);
    std::vector<Uint32> fresh;
    {
        Drawing none("");
        fresh = none.Draw(pic);
        EXPECT_EQ(none.r->PicturesRasterised(), 1);
    }
    {
        Drawing first(cache);
        EXPECT_EQ(first.Draw(pic), fresh);
        EXPECT_EQ(first.r->PicturesRasterised(), 1);
    }
    ASSERT_EQ(Entries(cache).size(), 1u);
    {
        Drawing second(cache);
        EXPECT_EQ(second.Draw(pic), fresh);
        EXPECT_EQ(second.r->PicturesRasterised(), 0) << "drawn from the cache";
    }
    const std::filesystem::path entry = Entries(cache).front();
    const auto size = std::filesystem::file_size(entry);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"one pixel changed",
         [&] {
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put('\x5a');
         }},
        {"cut short", [&] { std::filesystem::resize_file(entry, size - 7); }},
        {"a byte too many", [&] { std::ofstream(entry, std::ios::app | std::ios::binary) << 'x'; }},
        {"not an entry at all", [&] { std::ofstream(entry, std::ios::binary) << "junk"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        Drawing again(cache);
        EXPECT_EQ(again.Draw(pic), fresh);
        EXPECT_EQ(again.r->PicturesRasterised(), 1) << "rasterised afresh";
        EXPECT_EQ(std::filesystem::file_size(entry), size) << "and written again";
    }
    // The picture's file changed: its old entry no longer matches.
    const std::string copy = dir.path + "/title.svg";
    std::filesystem::copy_file(pic.Path(), copy);
    std::ofstream(copy, std::ios::app) << "<!-- changed -->\n";
    Picture changed("title", copy, 800, 400);
    Drawing after(cache);
    after.Draw(changed);
    EXPECT_EQ(after.r->PicturesRasterised(), 1);
    EXPECT_EQ(Entries(cache).size(), 2u);
}
