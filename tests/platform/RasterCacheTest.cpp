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
// Draws an SVG picture through a software SdlRenderer and compares whole frames of pixels, while
// PicturesRasterised tells whether the raster was made or came from the cache folder. Each Drawing
// stands for one run of the program: it has its own surface, renderer and log, and shares only the
// folder with the runs before it. The drawing tests take reference pixels, disturb the folder with
// plain file operations, then draw again with a new Drawing. The sweeping test draws nothing and
// works on RasterCache directly.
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
    // The order matters: SdlRenderer was built on sdl, and sdl draws into surface, so each goes
    // before what it rests on. Left to the member's own destructor, r would outlive both, since
    // members are destroyed after this body.
    ~Drawing() {
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> Draw(const Picture& pic) {
        // Corners run bottom left, bottom right, top right, top left with y downwards, and uv
        // follows the same order. The quad is 115 - 5 = 110 wide and 85 - 5 = 80 high, the size
        // passed to DrawQuad.
        const Vec2 c[4] = {{5, 85}, {115, 85}, {115, 5}, {5, 5}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        r->Clear(Colour::Black());
        r->DrawQuad(&pic, c, uv, Colour::White(), {110, 80});
        r->Present();
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        // Taking w * h pixels in one run needs rows without padding, which holds at 32 bits a
        // pixel: 120 x 90 gives 10800 values.
        return {px, px + surface->w * surface->h};
    }
};
// The order is whatever the file system gives, so front() is meaningful only after the count is
// known to be 1. A folder that does not exist throws.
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
    // Taken while the entry is whole. The damages below work from it, and the loop expects the
    // rewritten entry to have it again.
    const auto size = std::filesystem::file_size(entry);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"one pixel changed",
         [&] {
             // Opening for both reading and writing keeps the contents, where writing alone would
             // empty the file. The length stays right, so only the contents can give this damage
             // away.
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put('\x5a');
         }},
        {"cut short", [&] { std::filesystem::resize_file(entry, size - 7); }},
        {"a byte too many", [&] { std::ofstream(entry, std::ios::app | std::ios::binary) << 'x'; }},
        {"not an entry at all", [&] { std::ofstream(entry, std::ios::binary) << "junk"; }},
    };
    // Each round damages the entry that the round before wrote again, so the damages do not add
    // up.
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
    // An SVG comment alters the file's bytes but not what is drawn, and the picture keeps its name
    // and size.
    std::ofstream(copy, std::ios::app) << "<!-- changed -->\n";
    Picture changed("title", copy, 800, 400);
    Drawing after(cache);
    after.Draw(changed);
    EXPECT_EQ(after.r->PicturesRasterised(), 1);
    // The old entry stays beside the new one.
    EXPECT_EQ(Entries(cache).size(), 2u);
}

namespace {
namespace fs = std::filesystem;
std::string Text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

// What stands at an entry's names is outside input: the cache writes through no link, waits
// on no pipe, and takes no entry of another size than the one asked for.
TEST(RasterCache, WritesThroughNoLinkBlocksOnNoPipeAndTakesOnlyTheSizeAskedFor) {
    TempDir dir;
    const std::string cache = dir.path + "/rasters", mine = dir.path + "/mine.txt";
    Picture pic("title", JKB_SOURCE_ASSET_DIR "/art/title.svg", 800, 400);
    std::vector<Uint32> fresh;
    {
        Drawing first(cache);
        fresh = first.Draw(pic);
    }
    ASSERT_EQ(Entries(cache).size(), 1u);
    const fs::path entry = Entries(cache).front();
    const std::string good = Text(entry);
    // Has to be the very name this process writes to before the entry is in place, or the link in
    // the first case would stand in nobody's way.
    const fs::path tmp = entry.string() + ".tmp." + std::to_string(::getpid());
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the temporary name a link to a file of the user's",
         [&] {
             // With the entry gone the next draw must write one, and so meets the link.
             fs::remove(entry);
             fs::create_symlink(mine, tmp);
         }},
        {"the entry a link to a file of the user's",
         [&] {
             fs::remove(entry);
             fs::create_symlink(mine, entry);
         }},
        {"the entry a named pipe",
         [&] {
             fs::remove(entry);
             // Opening a pipe for reading normally waits for a writer, so a cache that did so
             // would hang here. A failed ASSERT leaves only this lambda, not the test.
             ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
         }},
        {"the entry a whole raster of 4096 x 4096 for the picture",
         [&] {
             // Its header copied, its size made larger and the pixels to match.
             std::string big = good.substr(0, 48);
             // Width is at byte 16 and height at byte 20 of a 48-byte header, with 4 bytes a pixel
             // after it: 48 + 4096 * 4096 * 4 = 67108912 bytes, so the file's length agrees with
             // its header.
             const uint32_t side = 4096;
             big.replace(16, 4, reinterpret_cast<const char*>(&side), 4);
             big.replace(20, 4, reinterpret_cast<const char*>(&side), 4);
             big.resize(48 + size_t{side} * side * 4, '\0');
             std::ofstream(entry, std::ios::binary) << big;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before arrange() so that the links have a real file to point at, and afresh each
        // round.
        std::ofstream(mine) << "the user's own";
        c.arrange();
        Drawing again(cache);
        EXPECT_EQ(again.Draw(pic), fresh);
        EXPECT_EQ(again.r->PicturesRasterised(), 1) << "rasterised afresh";
        EXPECT_EQ(Text(mine), "the user's own");
        // symlink_status looks at the name itself. A plain status would follow a link and accept
        // the user's file as the entry.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
        EXPECT_EQ(Text(entry), good);
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    }
}

// Past its limit the cache removes its own entries only: not the user's files in the folder,
// not a link named like an entry, and nothing at all in a folder it reaches through a link.
TEST(RasterCache, RemovesOnlyItsOwnEntriesAndUsesNoLinkedFolder) {
    TempDir dir;
    const std::string cache = dir.path + "/rasters", user = dir.path + "/user";
    fs::create_directories(cache);
    fs::create_directories(user);
    const std::string own = "0123456789abcdef-10x10-16462004.raster";
    // Counting up to and including kMaxEntries makes one file more than the limit. The names are
    // 16 hex digits, so 10 gives 000000000000000a, and none can equal the link's name above.
    for (int i = 0; i <= RasterCache::kMaxEntries; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%016x-10x10-16462004.raster", i);
        std::ofstream(cache + "/" + name) << "old";
    }
    std::ofstream(cache + "/notes.txt") << "keep";
    std::ofstream(user + "/photo.raster") << "keep";
    fs::create_symlink(user + "/photo.raster", cache + "/" + own);
    // The user's folder gets as many entry-like names, so it would be over the limit too if the
    // link were followed.
    for (int i = 0; i <= RasterCache::kMaxEntries; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%016x-10x10-16462004.raster", i);
        std::ofstream(user + "/" + name) << "the user's";
    }
    fs::create_symlink(user, dir.path + "/linked");

    // The sweep is done by the constructor; nothing else is called before the folder is looked at.
    RasterCache swept(cache), linked(dir.path + "/linked");
    EXPECT_TRUE(swept.Enabled());
    EXPECT_FALSE(linked.Enabled());
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(cache)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    // All the old entries are gone, not just the one over the limit.
    EXPECT_EQ(left, (std::vector<std::string>{own, "notes.txt"}));
    EXPECT_EQ(Text(user + "/photo.raster"), "keep");
    // The kMaxEntries + 1 lookalikes and photo.raster.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()),
              RasterCache::kMaxEntries + 2);

    // A temporary name ending in a process number counts as the cache's own too.
    for (const char* name : {"0123456789abcdef-800x400-16462004.raster",
                             "0123456789abcdef-800x400-16462004.raster.tmp.42"})
        EXPECT_TRUE(RasterCache::IsOwnName(name)) << name;
    // Among the near misses are a further suffix, a g among the hex digits and a missing height.
    for (const char* name : {"notes.txt", "0123456789abcdef-800x400-16462004.raster.bak",
                             "0123456789abcdeg-800x400-16462004.raster", "x.raster",
                             "0123456789abcdef-800x-16462004.raster"})
        EXPECT_FALSE(RasterCache::IsOwnName(name)) << name;
}
