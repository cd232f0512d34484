// What a window keeps of its texts between runs: the font's facts (its passed check, the
// start's measures) by the font's content, and the first frame's text rasters beside the
// pictures', so the next start draws the same pixels without rendering a text; a changed
// font or text, or a damaged file, is never taken for the old one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontFacts.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

namespace {
const std::string kGameFont = JKB_SOURCE_ASSET_DIR "/Comfortaa-Bold.ttf";

std::vector<fs::path> FilesEndingIn(const std::string& dir, const std::string& ending) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= ending.size() && name.ends_with(ending)) out.push_back(e.path());
    }
    return out;
}
}  // namespace

TEST(FontFacts, ACheckAndMeasuresAreKeptByTheFontsContentAndADamagedFileIsIgnored) {
    TempDir dir;
    const std::string kept = dir.path + "/kept", font = dir.path + "/font.ttf";
    fs::copy_file(kGameFont, font);
    int w = 0, h = 0;
    {
        FontFacts facts;
        facts.KeepIn(kept);
        EXPECT_FALSE(facts.CheckPassed(font));
        EXPECT_FALSE(facts.Measure(font, 40, "JAN", w, h));
        facts.NoteCheckPassed(font);
        facts.NoteMeasure(font, 40, "JAN", 93, 45);
        facts.NoteMeasure(font, 200, "KEN", 480, 224);
        facts.Save();
        facts.NoteMeasure(font, 40, "after the start", 300, 45);  // not kept: the start is over
        facts.Save();
    }
    ASSERT_EQ(FilesEndingIn(kept, ".font").size(), 1u);
    const fs::path file = FilesEndingIn(kept, ".font").front();
    auto read = [&](bool passed, bool measured) {
        FontFacts facts;
        facts.KeepIn(kept);
        EXPECT_EQ(facts.CheckPassed(font), passed);
        int mw = 0, mh = 0;
        EXPECT_EQ(facts.Measure(font, 40, "JAN", mw, mh), measured);
        if (measured) {
            EXPECT_EQ(std::make_pair(mw, mh), std::make_pair(93, 45));
        }
        EXPECT_EQ(facts.Measure(font, 200, "KEN", mw, mh), measured);
        EXPECT_FALSE(facts.Measure(font, 40, "after the start", mw, mh));
        EXPECT_FALSE(facts.Measure(font, 41, "JAN", mw, mh));
    };
    read(true, true);
    {
        FontFacts off;  // nothing kept: nothing known
        off.KeepIn("");
        EXPECT_FALSE(off.CheckPassed(font));
        EXPECT_FALSE(off.Measure(font, 40, "JAN", w, h));
        EXPECT_NE(off.HashOf(font), 0u);
    }
    std::ifstream in(file, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const struct {
        const char* what;
        std::function<std::string()> bytes;
    } damages[] = {
        {"a byte of a measure changed", [&] { std::string b = good; b[b.size() - 2] ^= 1; return b; }},
        {"the check's flag set by hand on a file that did not pass it",
         [&] { std::string b = good; b[16] ^= 1; return b; }},
        {"cut short", [&] { return good.substr(0, good.size() - 3); }},
        {"a byte too many", [&] { return good + "x"; }},
        {"not the file at all", [] { return std::string("junk"); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes();
        read(false, false);
    }
    // The font itself changed (a byte more): what was learnt of the old one does not hold.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
    std::ofstream(font, std::ios::binary | std::ios::app) << '\0';
    read(false, false);
}

TEST(FontFacts, AFolderReachedThroughALinkIsNotUsed) {
    TempDir dir;
    fs::create_directories(dir.path + "/real");
    fs::create_symlink(dir.path + "/real", dir.path + "/linked");
    FontFacts facts;
    facts.KeepIn(dir.path + "/linked");
    EXPECT_FALSE(facts.Keeping());
    facts.NoteCheckPassed(kGameFont);
    facts.Save();
    EXPECT_TRUE(fs::is_empty(dir.path + "/real"));
}

namespace {
// A window's renderer with kept rasters, and the game's own facts kept beside them.
struct Window {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 120, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Log log;
    Font font;
    std::unique_ptr<SdlRenderer> r;
    Window(const std::string& kept, const std::string& fontPath) : font(fontPath) {
        log.SetEcho(false);
        FontFacts::Shared().KeepIn(kept);  // as a start does
        r = std::make_unique<SdlRenderer>(sdl, log, SDL_PIXELFORMAT_RGBA32);
        r->SetDefaultFont(&font);
        r->SetRasterCache(kept);
    }
    ~Window() {
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        FontFacts::Shared().KeepIn("");
    }
    // A frame of two lines, each laid out by its measure; the pixels and the measures.
    std::pair<std::vector<Uint32>, std::vector<Vec2>> Frame(const std::string& first,
                                                            const std::string& second) {
        std::vector<Vec2> sizes;
        r->Clear(Colour::Black());
        float y = 0;
        for (const auto& [line, colour] :
             {std::make_pair(first, Colour::White()), std::make_pair(second, Colour{1, 0.2f, 0.2f, 1})}) {
            const Vec2 size = r->MeasureText(nullptr, line, 40);
            sizes.push_back(size);
            const Vec2 c[4] = {{0, y + size.y}, {size.x, y + size.y}, {size.x, y}, {0, y}};
            r->DrawText(nullptr, line, 40, c, colour);
            y += size.y;
        }
        r->Present();
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        return {{px, px + surface->w * surface->h}, sizes};
    }
};
}  // namespace

TEST(KeptText, ASecondStartDrawsItsFirstFramesTextsFromDiskWithTheSamePixels) {
    TempDir dir;
    const std::string kept = dir.path + "/rasters", font = dir.path + "/font.ttf";
    fs::copy_file(kGameFont, font);
    std::pair<std::vector<Uint32>, std::vector<Vec2>> fresh;
    {
        Window none("", font);  // nothing kept: what a fresh render draws
        fresh = none.Frame("JAN KEN", "PON");
        EXPECT_EQ(none.r->TextRenders(), 2);
    }
    {
        Window first(dir.path + "/rasters", font);
        EXPECT_EQ(first.Frame("JAN KEN", "PON"), fresh);
        EXPECT_EQ(first.r->TextRenders(), 2);
        FontFacts::Shared().Save();
        first.Frame("a later page", "PON");  // past the first frame: rendered, not kept
        EXPECT_EQ(first.r->TextRenders(), 3);
    }
    const auto texts = FilesEndingIn(kept, "-0x0-" + [] {
        char f[16];
        std::snprintf(f, sizeof f, "%08x", SDL_PIXELFORMAT_ARGB8888);
        return std::string(f);
    }() + ".raster");
    ASSERT_EQ(texts.size(), 2u);
    {
        Window second(kept, font);
        EXPECT_EQ(second.Frame("JAN KEN", "PON"), fresh);
        EXPECT_EQ(second.r->TextRenders(), 0) << "drawn from the kept rasters and measures";
        EXPECT_EQ(second.Frame("JAN KEN", "PON!"), second.Frame("JAN KEN", "PON!"));
        EXPECT_EQ(second.r->TextRenders(), 1) << "another text is rendered";
    }
    // A damaged raster is rendered again, with the same pixels.
    fs::resize_file(texts[0], fs::file_size(texts[0]) - 5);
    {
        Window damaged(kept, font);
        EXPECT_EQ(damaged.Frame("JAN KEN", "PON"), fresh);
        EXPECT_EQ(damaged.r->TextRenders(), 1);
    }
    // The font's content changed: nothing kept for the old one is taken.
    std::ofstream(font, std::ios::binary | std::ios::app) << '\0';
    {
        Window changed(kept, font);
        EXPECT_EQ(changed.Frame("JAN KEN", "PON"), fresh);
        EXPECT_EQ(changed.r->TextRenders(), 2);
    }
}
