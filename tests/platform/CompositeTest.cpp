// Pictures that hold still over a moving background, composed into one picture and drawn by
// our own code: the same pixels as drawing each in turn (a fixture over a scrolling
// background, and the real main menu played into the stage list), a new picture when one of
// them changes, and no composing where two translucent pictures overlap with nothing solid
// beneath (no one picture blends to that).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/Composite.h"
#include "support/PageShots.h"
#include "support/Quads.h"
#include "support/SurfaceCanvas.h"

namespace {
constexpr int kW = 160, kH = 120;

void Draw(Canvas& c, const std::vector<Quad>& quads) { DrawQuads(*c.renderer, quads); }

// Pixels that differ in the channels the format has (a window's XRGB8888 leaves its top byte
// undefined).
long Differing(const Canvas& a, const Canvas& b) {
    const SDL_PixelFormat* f = a.surface->format;
    const Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    long n = 0;
    for (int i = 0; i < a.surface->w * a.surface->h; ++i)
        n += (a.Pixels()[i] & used) != (b.Pixels()[i] & used);
    return n;
}

// Stripes scrolling under a button (an opaque card, a translucent label on it and a translucent
// shadow under it, which touch one another) and, apart, two translucent marks overlapping
// with nothing solid beneath (the run of the two stops before the second). The label changes
// colour at frame `relabel`.
std::vector<Quad> Frame(int f, int relabel) {
    std::vector<Quad> q;
    const float scroll = static_cast<float>((f * 3) % 40);
    for (int i = -1; i < kW / 20 + 1; ++i)
        q.push_back({static_cast<float>(i * 20) + scroll / 2, 0, 20, kH,
                     i % 2 ? Colour{0.2f, 0.3f, 0.7f, 1} : Colour{0.25f, 0.35f, 0.75f, 1}});
    const Colour label = f < relabel ? Colour{0.9f, 0.1f, 0.1f, 0.6f} : Colour{0.1f, 0.6f, 0.1f, 0.7f};
    q.push_back({20, 20, 80, 30, {0.95f, 0.95f, 0.9f, 1}});
    q.push_back({30, 28, 60, 14, label});
    q.push_back({22, 50, 80, 6, {0, 0, 0, 0.35f}});
    q.push_back({110, 70, 30, 30, {1, 0.8f, 0, 0.5f}});
    q.push_back({120, 80, 30, 30, {0, 0.8f, 1, 0.5f}});
    return q;
}
}  // namespace

// A composed picture drawn into a target: a replacing run's pixels as they are (alpha byte
// and all), a blended run's as SDL blends a texture of them there, nothing elsewhere; and
// nothing at all where it would reach outside the target.
TEST(Composite, DrawReplacesBlendsAsSdlAndLeavesTheRest) {
    composite::Picture p;
    p.w = 4;
    p.h = 1;
    p.pixels = {0xFE345678u, 0x80FF2040u, 0x3300FF80u, 0x12345678u};
    p.runs = {{0, 1, false}, {1, 2, true}};  // the last pixel lies in no run
    p.rowStart = {0, 2};
    const Uint32 ground = 0xFF102030u;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(target && bySdl && pic);
    for (int i = 0; i < 4; ++i) {
        static_cast<Uint32*>(target->pixels)[i] = static_cast<Uint32*>(bySdl->pixels)[i] = ground;
        static_cast<Uint32*>(pic->pixels)[i] = p.pixels[static_cast<size_t>(i)];
    }
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    SDL_Rect blended{1, 0, 2, 1};
    ASSERT_EQ(SDL_BlitSurface(pic, &blended, bySdl, &blended), 0);
    ASSERT_TRUE(composite::Draw(p, target, 0, 0));
    const Uint32* got = static_cast<const Uint32*>(target->pixels);
    EXPECT_EQ(got[0], 0xFE345678u);
    EXPECT_EQ(got[1], static_cast<const Uint32*>(bySdl->pixels)[1]);
    EXPECT_EQ(got[2], static_cast<const Uint32*>(bySdl->pixels)[2]);
    EXPECT_NE(got[1], ground);
    EXPECT_EQ(got[3], ground);
    EXPECT_FALSE(composite::Draw(p, target, 1, 0));
    for (SDL_Surface* s : {target, bySdl, pic}) SDL_FreeSurface(s);
}

// The builder's rules at one pixel: a lone translucent pixel stands for its member, a solid
// one (with more blended over it) is read from the members drawn in turn, and a translucent
// pixel over another translucent one, or a lone pixel of a picture in another format, cannot
// be composed.
TEST(Composite, EachPixelIsAMembersOwnOrTheMembersDrawnInTurnOrTheRunIsRefused) {
    const SDL_Rect px{0, 0, 1, 1};
    const Uint32 half = 0x80102030u, solid = 0xFF405060u, inTurn = 0xFE708090u;
    struct Case {
        const char* name;
        std::vector<std::pair<Uint32, bool>> members;  // pixel (0: an opaque fill), lone
        bool composes;
        Uint32 pixel;
        bool blended;
    };
    const Case cases[] = {
        {"one translucent pixel", {{half, true}}, true, half, true},
        {"translucent over an opaque fill", {{0, true}, {half, true}}, true, inTurn, false},
        {"translucent over a solid pixel", {{solid, true}, {half, false}}, true, inTurn, false},
        {"solid over translucent", {{half, true}, {solid, true}}, true, inTurn, false},
        {"translucent over translucent", {{half, true}, {half, true}}, false, 0, false},
        {"a lone pixel of another format", {{half, false}}, false, 0, false},
        {"clear pixels change nothing", {{0x00FFFFFFu, false}, {half, true}}, true, half, true},
    };
    for (const Case& c : cases) {
        composite::Builder b(1, 1);
        bool ok = true;
        for (auto [pixel, lone] : c.members) {
            if (pixel == 0)
                b.AddSolid(px);
            else
                ok = ok && b.AddBlended(px, &pixel, 1, lone);
        }
        EXPECT_EQ(ok, c.composes) << c.name;
        if (!ok || !c.composes) continue;
        const composite::Picture p = b.Finish(&inTurn);
        ASSERT_EQ(p.runs.size(), 1u) << c.name;
        EXPECT_EQ(p.pixels[0], c.pixel) << c.name;
        EXPECT_EQ(p.runs[0].blend, c.blended) << c.name;
        EXPECT_EQ(p.runs[0].x, 0) << c.name;
        EXPECT_EQ(p.runs[0].n, 1) << c.name;
    }
}

TEST(Composite, AButtonOverAScrollingBackgroundIsOneCallWithTheSamePixels) {
    for (Uint32 format : {Uint32{SDL_PIXELFORMAT_RGBA32}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SdlRenderer::Options plain;
        plain.cullHidden = plain.cacheLayers = false;
        SdlRenderer::Options uncomposed;
        uncomposed.composeStill = false;
        Canvas composed(kW, kH, {}, format), reference(kW, kH, plain, format),
            separate(kW, kH, uncomposed, format);
        composed.renderer->SetCountBlended(true);
        separate.renderer->SetCountBlended(true);
        const int relabel = 12;
        for (int f = 0; f < 20; ++f) {
            for (Canvas* c : {&composed, &reference, &separate}) Draw(*c, Frame(f, relabel));
            ASSERT_EQ(Differing(composed, reference), 0) << "frame " << f << " format " << format;
            // Every pixel that blends is still counted, drawn from the composed picture or not.
            EXPECT_EQ(composed.renderer->BlendedPixels().translucent,
                      separate.renderer->BlendedPixels().translucent)
                << "frame " << f;
            const bool settled = (f >= 4 && f < relabel) || f >= relabel + 4;
            if (!settled) continue;
            // The button is one call, drawn by our own code; the overlapping marks are not one
            // picture (none blends as they do where they overlap), and each alone is drawn as
            // it is.
            EXPECT_EQ(composed.renderer->ComposedUsed(), 1) << "frame " << f;
            EXPECT_EQ(composed.renderer->IssuedOps() + 2, separate.renderer->IssuedOps())
                << "frame " << f;
            // A composed run is drawn by the frame itself: it counts what its members blend,
            // as drawing them one by one does.
            EXPECT_EQ(composed.renderer->BlendedDrawnPixels().translucent,
                      separate.renderer->BlendedDrawnPixels().translucent)
                << "frame " << f;
        }
    }
}

// The real main menu over its scrolling pattern, then its Single Player button pressed: the
// menu leaves, the mode list comes and its Normal button opens the stage list. Every frame
// drawn with composed pictures equals drawing every quad, while the pictures hold still and
// while they move.
TEST(Composite, TheMainMenuIntoTheStageListGivesThePixelsOfDrawingEveryQuad) {
    page_shots::World w(540, 960, "menu");
    Scene& scene = *w.scene;
    SdlRenderer::Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    Canvas composed(540, 960), reference(540, 960, plain);
    int frames = 0, composedFrames = 0;
    auto frame = [&] {
        scene.Frame(1.0f / 60);
        composed.Draw(scene);
        reference.Draw(scene);
        ++frames;
        composedFrames += composed.renderer->ComposedUsed() > 0;
        return std::memcmp(composed.Pixels(), reference.Pixels(), 540u * 960u * 4) == 0;
    };
    auto press = [&](const char* path) {
        SceneObject* o = scene.Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        const Vec2 p = scene.ScreenCentre(*o);
        w.platform->input.QueueDown(1, p);
        w.platform->input.QueueUp(1, p);
    };
    // The menu's first frames are left out: a corner picture there differs by a few hundred
    // pixels between the two renderers with nothing composed as well (its raster settling).
    for (int i = 0; i < 5; ++i) frame();
    for (int i = 0; i < 85; ++i) ASSERT_TRUE(frame()) << "menu, frame " << frames;
    // The menu's title and buttons hold still: they are drawn from composed pictures.
    EXPECT_GT(composed.renderer->ComposedUsed(), 0);
    EXPECT_LT(composed.renderer->IssuedOps(), reference.renderer->IssuedOps());
    press("MenuHub/MainMenu/SingleButton");
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(frame()) << "to the mode list, frame " << frames;
    press("MenuHub/SingleMenu/ModeMenu/NormalButton");
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(frame()) << "to the stage list, frame " << frames;
    EXPECT_TRUE(scene.Find("MenuHub/SingleMenu/StageMenu")->ActiveInHierarchy());
    EXPECT_GT(composedFrames, 100);
}

// In a window drawn by SDL's software renderer, composed pictures go straight into the
// window's surface: the fixture's frames there equal drawing every quad offscreen.
TEST(Composite, InAWindowOnTheSoftwareRendererTheComposedPixelsReachTheWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("composed", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    int software = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            software = i;
    }
    // As the game's window sets it up (app/RendererChoice): SDL's software renderer drawing
    // into the window's own pixels, not handing them to an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* sdl = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    {
        Log log;
        log.SetEcho(false);
        SdlRenderer game(sdl, log, format);
        SdlRenderer::Options plain;
        plain.cullHidden = plain.cacheLayers = false;
        Canvas reference(kW, kH, plain, format);
        int composedFrames = 0;
        for (int f = 0; f < 10; ++f) {
            game.SetTarget(SDL_GetWindowSurface(window));
            const std::vector<Quad> quads = Frame(f, 100);
            DrawQuads(game, quads);
            composedFrames += game.ComposedUsed();
            Draw(reference, quads);
            SDL_Surface* shown = SDL_GetWindowSurface(window);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->format->format, format);
            const Uint32 used = shown->format->Rmask | shown->format->Gmask | shown->format->Bmask;
            long differ = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    differ += (static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x] & used) !=
                              (reference.Pixels()[y * kW + x] & used);
            ASSERT_EQ(differ, 0) << "frame " << f;
        }
        EXPECT_GT(composedFrames, 3);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
