// The renderer's text cache: a text shown again after a while is not rendered again, and
// texts that change every frame cannot make it grow past its budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
// A small offscreen target and a renderer on it with the game's font.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Log log;
    Font font{JKB_SOURCE_ASSET_DIR "/Comfortaa-Bold.ttf"};
    std::unique_ptr<SdlRenderer> renderer;
    explicit Target(SdlRenderer::Options options = {}) {
        log.SetEcho(false);
        renderer = std::make_unique<SdlRenderer>(sdl, log, SDL_PIXELFORMAT_RGBA32, options);
        renderer->SetDefaultFont(&font);
    }
    ~Target() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};
void Text(SdlRenderer& r, const std::string& s) {
    const Vec2 c[4] = {{0, 60}, {120, 60}, {120, 0}, {0, 0}};
    r.DrawText(nullptr, s, 40, c, Colour::White());
}
}  // namespace

TEST(TextCache, TheCallsAndTheScoreStayWhileACounterChangesEveryFrame) {
    Target t;
    SdlRenderer& r = *t.renderer;
    for (const char* call : {"JAN", "KEN", "PON", "3/10"}) Text(r, call);
    r.Present();
    int first = r.TextRenders();
    EXPECT_EQ(first, 4);
    // Ten seconds of a counter that changes every frame, then the calls again.
    for (int frame = 0; frame < 600; ++frame) {
        Text(r, std::to_string(frame));
        r.Present();
    }
    for (const char* call : {"JAN", "KEN", "PON", "3/10"}) Text(r, call);
    r.Present();
    EXPECT_EQ(r.TextRenders(), first + 600);
    EXPECT_LE(r.TextBytes(), SdlRenderer::kTextBudget);
}

TEST(TextCache, MemoryStaysWithinTheBudget) {
    Target t;
    SdlRenderer& r = *t.renderer;
    size_t most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (int k = 0; k < 10; ++k) Text(r, "line " + std::to_string(frame * 10 + k));
        r.Present();
        most = std::max(most, r.TextBytes());
    }
    EXPECT_LE(most, SdlRenderer::kTextBudget);
    EXPECT_GT(most, SdlRenderer::kTextBudget / 2);  // the budget is what bounds it here
    EXPECT_EQ(r.TextRenders(), 4000);
}

// The count the benchmarks' pixel-matched limit is built from: what the culled frame blends
// and shows, text by its seen pixels, a translucent fill by the part a later opaque fill
// leaves of it, an opaque fill not at all.
TEST(BlendedCount, CountsWhatTheCulledFrameBlendsAndShows) {
    Target t;
    SdlRenderer& r = *t.renderer;
    r.SetCountBlended(true);
    auto fill = [&](float x0, float y0, float x1, float y1, float alpha) {
        const Vec2 c[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        r.DrawQuad(nullptr, c, uv, {1, 1, 1, alpha}, {x1 - x0, y1 - y0});
    };
    r.Clear(Colour::White());
    fill(0, 0, 100, 100, 0.5f);    // translucent, its left 40 columns hidden below
    fill(0, 0, 40, 100, 1.0f);     // opaque
    r.Present();
    EXPECT_EQ(r.BlendedPixels().solid, 0);
    EXPECT_EQ(r.BlendedPixels().translucent, 60 * 100);

    r.Clear(Colour::White());
    Text(r, "JAN");
    r.Present();
    Coverage::Count text = r.BlendedPixels();
    EXPECT_GT(text.solid, 0) << "the strokes' insides";
    EXPECT_GT(text.translucent, 0) << "their smoothed edges";
    EXPECT_LT(text.solid + text.translucent, 120 * 60) << "the clear pixels around them count not";
}

// Text is rendered in its colour (a tinted copy is several times dearer on the software
// renderer), but a colour that animates is tinted onto the white text rather than
// rendered anew in every frame; the same pixels either way.
TEST(TextCache, ATextIsRenderedInItsColourOnceTheColourHolds) {
    Target t;
    SdlRenderer& r = *t.renderer;
    const Vec2 c[4] = {{0, 60}, {120, 60}, {120, 0}, {0, 0}};
    auto draw = [&](Colour colour) {
        r.Clear(Colour::Black());
        r.DrawText(nullptr, "KEN", 40, c, colour);
        r.Present();
    };
    const Colour blue{0.2f, 0.3f, 0.6f, 1};
    draw(blue);
    EXPECT_EQ(r.TextRenders(), 1);
    std::vector<Uint32> steady(static_cast<const Uint32*>(t.surface->pixels),
                               static_cast<const Uint32*>(t.surface->pixels) + 200 * 100);
    for (int i = 0; i < 30; ++i) draw({0.2f, 0.3f + i / 100.f, 0.6f, 1});  // fading
    EXPECT_EQ(r.TextRenders(), 2) << "the fade tints the white text";
    draw(blue);
    EXPECT_EQ(r.TextRenders(), 2) << "just changed: still tinted";
    EXPECT_EQ(std::vector<Uint32>(static_cast<const Uint32*>(t.surface->pixels),
                                  static_cast<const Uint32*>(t.surface->pixels) + 200 * 100),
              steady)
        << "tinted white gives the pixels the coloured text gives";
    draw(blue);
    draw(blue);
    EXPECT_EQ(r.TextRenders(), 2) << "held: the blue text rendered first serves again";
}

// A call zooming in changes its pixel height every frame: it is rendered at half-octave
// steps and drawn scaled, not rendered at every height it passes; once its size holds it is
// rendered at its own height again.
TEST(TextCache, AZoomingTextIsRenderedInStepsAndAtItsOwnSizeOnceItHolds) {
    Target t;
    SdlRenderer& r = *t.renderer;
    auto draw = [&](int px) {
        r.Clear(Colour::Black());
        Vec2 size = r.MeasureText(nullptr, "PON", px);
        const Vec2 c[4] = {{0, size.y}, {size.x, size.y}, {size.x, 0}, {0, 0}};
        r.DrawText(nullptr, "PON", px, c, Colour::White());
        r.Present();
        return size;
    };
    draw(20);
    const int first = r.TextRenders();
    for (int px = 21; px <= 80; ++px) draw(px);
    EXPECT_LE(r.TextRenders() - first, 6) << "20 to 80 pixels is four half-octave steps";
    Vec2 moving = draw(81);
    int before = r.TextRenders();
    draw(81);
    Vec2 held = draw(81);
    EXPECT_EQ(r.TextRenders(), before + 1) << "held: rendered once at its own height";
    EXPECT_NEAR(moving.x, held.x, 0.1f * held.x) << "the scaled measure stays close";
}

// A prompt fading in and out in a steady colour: its text is rendered with its alpha in 32
// steps (a blend under an alpha tint costs SDL several times more), so a whole fade renders
// at most 32 texts, and each frame stays within a step of the tinted drawing.
TEST(TextCache, AFadingTextIsRenderedWithItsAlphaInSteps) {
    Target fast, tinted(SdlRenderer::Reference());
    const Vec2 c[4] = {{0, 60}, {120, 60}, {120, 0}, {0, 0}};
    int worst = 0;
    for (int frame = 0; frame < 120; ++frame) {
        float a = 0.5f + 0.5f * std::sin(frame * 0.1f);
        for (Target* t : {&fast, &tinted}) {
            t->renderer->Clear(Colour::Black());
            t->renderer->DrawText(nullptr, "Tap", 40, c, {0.2f, 0.4f, 0.9f, a});
            t->renderer->Present();
        }
        const auto* p = static_cast<const Uint8*>(fast.surface->pixels);
        const auto* q = static_cast<const Uint8*>(tinted.surface->pixels);
        for (int i = 0; i < 200 * 100 * 4; ++i) worst = std::max(worst, std::abs(p[i] - q[i]));
    }
    EXPECT_LE(fast.renderer->TextRenders(), 33);
    EXPECT_LE(worst, 12) << "within a step of alpha (255 / 31) and rounding";
    EXPECT_GT(fast.renderer->TextRenders(), 10) << "the alpha is in the text, not a tint";
}
