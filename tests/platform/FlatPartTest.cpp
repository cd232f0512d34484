// A part of a picture that is all one solid colour (a card's middle) is known from its
// raster, and drawn stretched, flipped or under a fading tint as a fill of that colour, with
// the very pixels the stretched, flipped, tinted copy gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "support/SurfaceCanvas.h"
#include "support/TestPlatform.h"

// Every rectangle of a picture with solid parts in several colours (a border, a middle of
// another colour, a row across it of a third, a short stretch of a fourth, translucent and
// clear corners) is flat exactly when each of its rows lies inside one stretch of at least
// Coverage::kMinFlat equal solid pixels and all those stretches have one colour; Solid stays
// exact where runs of different colours touch.
TEST(FlatParts, APartOfOneSolidColourIsFoundExactly) {
    const int w = 40, h = 14;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto colour = [](int x, int y) -> SDL_Color {
        if ((x < 2 || x >= 38) && (y < 2 || y >= 12)) return {0, 0, 0, 0};   // clear corners
        if (x < 2 || x >= 38) return {200, 10, 10, 128};                     // translucent rim
        if (x < 6 || x >= 34 || y < 2 || y >= 12) return {10, 20, 200, 255};  // the border
        if (y == 7) return {30, 200, 30, 255};                               // a row across
        if (y == 4 && x >= 10 && x < 14) return {1, 1, 1, 255};              // too short
        return {250, 250, 250, 255};                                         // the middle
    };
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = colour(x, y);
            px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // The stretch of equal pixels along row y that holds x: [from, to).
    auto stretch = [&](int x, int y, int& from, int& to) {
        from = to = x;
        while (from > 0 && same(colour(from - 1, y), colour(x, y))) --from;
        while (to < w && same(colour(to, y), colour(x, y))) ++to;
    };
    const Coverage lean(s, false), counted(s, true);
    long flatRects = 0, solidRects = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int rh = 1; y + rh <= h; ++rh)
                for (int rw = 1; x + rw <= w; ++rw) {
                    bool solid = true, flat = true;
                    for (int j = y; j < y + rh; ++j) {
                        for (int i = x; i < x + rw; ++i) solid = solid && colour(i, j).a == 255;
                        int from = 0, to = 0;
                        stretch(x, j, from, to);
                        flat = flat && colour(x, j).a == 255 && to - from >= Coverage::kMinFlat &&
                               to >= x + rw && same(colour(x, j), colour(x, y));
                    }
                    const SDL_Rect r{x, y, rw, rh};
                    ASSERT_EQ(lean.Solid(r), solid) << x << "," << y << " " << rw << "x" << rh;
                    ASSERT_EQ(counted.Solid(r), solid) << x << "," << y << " " << rw << "x" << rh;
                    SDL_Color found{};
                    ASSERT_EQ(lean.Flat(r, found), flat) << x << "," << y << " " << rw << "x" << rh;
                    if (flat) {
                        ASSERT_TRUE(same(found, colour(x, y)))
                            << x << "," << y << ": " << int(found.r) << "," << int(found.g);
                    }
                    flatRects += flat;
                    solidRects += solid;
                }
    EXPECT_GT(flatRects, 1000);
    EXPECT_GT(solidRects, flatRects);
    SDL_Color c{};
    EXPECT_FALSE(lean.Flat({-1, 3, 5, 2}, c)) << "outside the texture";
    EXPECT_FALSE(lean.Flat({8, 3, 0, 2}, c)) << "empty";
    // Its largest solid rectangle: wholly solid, and no smaller than the middle's block
    // above the row across (28 x 5) or the border's widest band (36 x 2 would be smaller).
    const SDL_Rect core = lean.SolidCore();
    EXPECT_TRUE(lean.Solid(core)) << core.x << "," << core.y << " " << core.w << "x" << core.h;
    EXPECT_GE(static_cast<long>(core.w) * core.h, 36L * 10);
    // The counted pixels are those of the picture, whatever its runs.
    const Coverage::Count all = counted.In({0, 0, w, h});
    EXPECT_EQ(all.solid, 36L * 14);
    EXPECT_EQ(all.translucent, 2L * 2 * 10);
    SDL_FreeSurface(s);
}

namespace {
// A backdrop of six opaque stripes of different colours, so blending shows against each.
void Stripes(TestWorld& world) {
    for (int i = 0; i < 6; ++i) {
        SceneObject& stripe = world.Root().AddChild("Stripe" + std::to_string(i));
        stripe.Rect().SetAnchors({0, i / 6.f}, {1, (i + 1) / 6.f});
        stripe.Rect().sizeDelta = {0, 0};
        stripe.Add<ImageElement>().colour = {0.15f * i, 0.9f - 0.1f * i, 0.5f, 1};
    }
}

// The versus end panel's top card: the panel picture as a nine-slice, turned half a turn and
// stretched, fading in over a backdrop of stripes, then holding still.
struct Card {
    TestWorld world{false, 270, 480};
    Picture pic{"panel", JKB_SOURCE_ASSET_DIR "/art/panel.svg", 300, 300};
    ImageElement* img = nullptr;
    Card() {
        Stripes(world);
        SceneObject& card = world.Root().AddChild("Card");
        card.Rect().sizeDelta = {860, 820};
        card.Rect().rotation = 180;
        img = &card.Add<ImageElement>();
        img->picture = &pic;
        img->sliceBorder = 64;
        world.scene->Start();
    }
};
}  // namespace

TEST(FlatParts, AFlippedStretchedCardFadingInKeepsItsPixelsAndDrawsItsMiddleAsAFill) {
    Card card;
    SdlRenderer::Options copies;
    copies.plainFills = false;
    Canvas fast(270, 480), reference(270, 480, copies);
    int middleFills = 0;
    for (int f = 0; f < 40; ++f) {
        card.img->colour = {1, 1, 1, std::min(1.f, 0.03f + f / 30.f)};
        card.world.Frames(1);
        fast.Draw(*card.world.scene);
        reference.Draw(*card.world.scene);
        ASSERT_EQ(std::memcmp(fast.Pixels(), reference.Pixels(), 270u * 480u * 4u), 0)
            << "frame " << f;
        for (const DrawOp& op : fast.renderer->IssuedList())
            if (op.kind == DrawOp::Kind::Fill && op.flatPart && op.dst.w * op.dst.h > 20000)
                ++middleFills;
    }
    // Every frame of the fade (the baked copy takes over once it holds still).
    EXPECT_GE(middleFills, 30);
    for (const DrawOp& op : reference.renderer->IssuedList()) EXPECT_FALSE(op.flatPart);
}

// A picture drawn one to one whose solid part is large (a thrown hand) copies that part and
// blends only the pieces around it: the same pixels as blending it whole.
TEST(FlatParts, AOneToOneCopyWithALargeSolidCoreCopiesItWithTheSamePixels) {
    TestWorld world{false, 270, 480};
    Picture pic{"hand", JKB_SOURCE_ASSET_DIR "/art/hand_blue_rock.svg", 480, 480};
    Stripes(world);
    SceneObject& hand = world.Root().AddChild("Hand");
    hand.Rect().sizeDelta = {1000, 1000};
    hand.Add<ImageElement>().picture = &pic;
    world.scene->Start();
    // Drawn directly, not from a kept layer or a composed picture (everything holds still).
    SdlRenderer::Options direct;
    direct.cacheLayers = false;
    SdlRenderer::Options blended = direct;
    blended.opaqueCopy = false;
    for (Uint32 format : {Uint32{SDL_PIXELFORMAT_RGBA32}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        Canvas fast(270, 480, direct, format), reference(270, 480, blended, format);
        for (int f = 0; f < 3; ++f) {
            world.Frames(1);
            fast.Draw(*world.scene);
            reference.Draw(*world.scene);
        }
        // Only the channels the format has (XRGB8888 leaves its top byte undefined).
        const SDL_PixelFormat* f = fast.surface->format;
        const Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        long differ = 0, first = -1;
        for (long i = 0; i < 270L * 480; ++i)
            if (((fast.Pixels()[i] ^ reference.Pixels()[i]) & used) && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(format) << ": first at " << first % 270
                             << "," << first / 270 << " " << std::hex
                             << (first >= 0 ? fast.Pixels()[first] : 0) << " against "
                             << (first >= 0 ? reference.Pixels()[first] : 0);
        // The hand's one op issued as its core and the pieces around it.
        EXPECT_GE(static_cast<size_t>(fast.renderer->IssuedOps()),
                  fast.renderer->IssuedList().size() + 2)
            << SDL_GetPixelFormatName(format);
    }
}
