// The straight copies write the pixels SDL's own blits write: checked here against
// SDL_BlitSurface on random pictures at odd sizes and offsets (the wide paths, their
// unaligned starts and the pixel-by-pixel rests), and refused for pairings they do not do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/RowBlit.h"

namespace {
struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
    Uint32* At(int x, int y) const { return Row(y) + x; }
};

// Random pixels, with runs of clear, solid and translucent ones as a picture's edges have.
void Fill(const Surface& f, std::mt19937& random) {
    for (int y = 0; y < f.s->h; ++y)
        for (int x = 0; x < f.s->w; ++x) {
            Uint32 a = 0;
            switch ((x / 5 + y) % 4) {
                case 0: a = 0; break;
                case 1: a = 255; break;
                default: a = random() & 255;
            }
            f.Row(y)[x] = (a << 24) | (random() & 0x00FFFFFFu);
        }
}
}  // namespace

TEST(RowBlit, BlendsAndCopiesAsSdlDoesAtOddSizesAndOffsets) {
    struct Case {
        Uint32 src, dst;
        bool blend;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true},     // a picture on a window
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, true},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, true},   // the offscreen target
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, false},    // its solid middle
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, false},      // an opaque picture
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, false},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        ASSERT_TRUE(row_blit::Matches(c.src, c.dst, c.blend))
            << SDL_GetPixelFormatName(c.src) << " onto " << SDL_GetPixelFormatName(c.dst);
        for (int w : {1, 3, 7, 8, 9, 31, 63, 64, 65, 270}) {
            const int h = 5;
            Surface src(w + 3, h + 2, c.src), bySdl(300, 9, c.dst), byUs(300, 9, c.dst);
            Fill(src, random);
            Fill(bySdl, random);
            std::memcpy(byUs.s->pixels, bySdl.s->pixels, static_cast<size_t>(bySdl.s->pitch) * 9);
            SDL_SetSurfaceBlendMode(src.s, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect from{3, 2, w, h}, to{w % 13 + 1, 3, w, h};
            ASSERT_EQ(SDL_BlitSurface(src.s, &from, bySdl.s, &to), 0);
            if (c.blend)
                row_blit::Blend(src.At(3, 2), src.s->pitch, byUs.At(to.x, 3), byUs.s->pitch, w, h);
            else
                row_blit::Copy(src.At(3, 2), src.s->pitch, byUs.At(to.x, 3), byUs.s->pitch, w, h,
                               row_blit::Keep(c.src, c.dst));
            for (int y = 0; y < 9; ++y)
                ASSERT_EQ(std::memcmp(bySdl.Row(y), byUs.Row(y), 300 * 4), 0)
                    << SDL_GetPixelFormatName(c.src) << " onto " << SDL_GetPixelFormatName(c.dst)
                    << (c.blend ? " blended" : " copied") << ", width " << w << ", row " << y;
        }
    }
}

TEST(RowBlit, PiecesSideBySideAreTheirCopiesInTurn) {
    std::mt19937 random(11);
    Surface tile(50, 6, SDL_PIXELFORMAT_RGB888), bySdl(200, 6, SDL_PIXELFORMAT_RGB888),
        byUs(200, 6, SDL_PIXELFORMAT_RGB888);
    Fill(tile, random);
    SDL_SetSurfaceBlendMode(tile.s, SDL_BLENDMODE_NONE);
    // The tail of the tile, two whole tiles, then its head: a scrolled row of a pattern.
    const int xs[] = {37, 0, 0, 0}, ws[] = {13, 50, 50, 21};
    std::vector<row_blit::Piece> pieces;
    int x = 5;
    for (int k = 0; k < 4; ++k) {
        SDL_Rect from{xs[k], 1, ws[k], 5}, to{x, 0, ws[k], 5};
        ASSERT_EQ(SDL_BlitSurface(tile.s, &from, bySdl.s, &to), 0);
        pieces.push_back({tile.At(xs[k], 1), ws[k]});
        x += ws[k];
    }
    row_blit::CopyPieces(pieces.data(), 4, tile.s->pitch, byUs.At(5, 0), byUs.s->pitch, 5,
                         row_blit::Keep(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < 6; ++y) EXPECT_EQ(std::memcmp(bySdl.Row(y), byUs.Row(y), 200 * 4), 0) << y;
}

TEST(RowBlit, PairingsItDoesNotDoAreRefused) {
    struct Case {
        Uint32 src, dst;
        bool blend;
    };
    const Case refused[] = {
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888, true},    // channels swapped
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, false},
        {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBA8888, true},  // alpha in the low byte
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, true},      // no alpha to blend by
        {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB565, false},     // not 32 bits
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, false},   // SDL makes the alpha up
    };
    for (const Case& c : refused)
        EXPECT_FALSE(row_blit::Matches(c.src, c.dst, c.blend))
            << SDL_GetPixelFormatName(c.src) << " onto " << SDL_GetPixelFormatName(c.dst);
}
