// The frame's draw list: what later opaque layers hide is left out or trimmed, and layers on
// an opaque base are found with exactly the ops that can be drawn in one go.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/DrawList.h"

namespace {
DrawOp Fill(SDL_Rect r, bool opaque) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.dst = op.bounds = r;
    op.opaque = opaque;
    op.colour.a = opaque ? 255 : 128;
    return op;
}
}  // namespace

TEST(DrawList, HiddenOpsAreLeftOutAndPartlyHiddenOnesTrimmed) {
    struct Case {
        const char* what;
        std::vector<DrawOp> ops;
        std::vector<SDL_Rect> kept;  // bounds of what is drawn, in order
    };
    const Case cases[] = {
        {"a screen fill under an opaque screen fill",
         {Fill({0, 0, 100, 100}, true), Fill({0, 0, 100, 100}, true)},
         {{0, 0, 100, 100}}},
        {"covered by two opaque halves together",
         {Fill({0, 0, 100, 100}, false), Fill({0, 0, 50, 100}, true), Fill({50, 0, 50, 100}, true)},
         {{0, 0, 50, 100}, {50, 0, 50, 100}}},
        {"a translucent layer on top hides nothing",
         {Fill({0, 0, 100, 100}, true), Fill({0, 0, 100, 100}, false)},
         {{0, 0, 100, 100}, {0, 0, 100, 100}}},
        {"a band across the top trims the fill below it to the rest",
         {Fill({0, 0, 100, 100}, true), Fill({0, 0, 100, 30}, true)},
         {{0, 30, 100, 70}, {0, 0, 100, 30}}},
        {"a corner patch: the fill is drawn around it",
         {Fill({0, 0, 100, 100}, true), Fill({0, 0, 30, 30}, true)},
         {{0, 30, 100, 70}, {30, 0, 70, 30}, {0, 0, 30, 30}}},
        {"a card inside an opaque backdrop: the backdrop is filled around it",
         {Fill({0, 0, 100, 100}, true), Fill({20, 30, 60, 40}, true)},
         {{0, 0, 100, 30}, {0, 70, 100, 30}, {0, 30, 20, 40}, {80, 30, 20, 40}, {20, 30, 60, 40}}},
        {"a patch under a sixteenth of the backdrop leaves it whole",
         {Fill({0, 0, 100, 100}, true), Fill({40, 40, 20, 20}, true)},
         {{0, 0, 100, 100}, {40, 40, 20, 20}}},
        {"a translucent backdrop is not cut",
         {Fill({0, 0, 100, 100}, false), Fill({20, 30, 60, 40}, true)},
         {{0, 0, 100, 100}, {20, 30, 60, 40}}},
        {"what comes after an opaque layer is never hidden by it",
         {Fill({0, 0, 100, 100}, true), Fill({10, 10, 20, 20}, false)},
         {{0, 0, 100, 100}, {10, 10, 20, 20}}},
    };
    // One list for every case, as the renderer keeps one from frame to frame: nothing of the
    // case before may stay in it.
    std::vector<DrawOp> out;
    for (const Case& c : cases) {
        draw_list::Cull(c.ops, out);
        ASSERT_EQ(out.size(), c.kept.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            const SDL_Rect& b = out[i].bounds;
            const SDL_Rect& k = c.kept[i];
            EXPECT_TRUE(b.x == k.x && b.y == k.y && b.w == k.w && b.h == k.h)
                << c.what << " #" << i;
        }
    }
}

TEST(DrawList, AGroupTakesWhatLiesInsideItsBaseAndEndsAtWhatReachesOver) {
    std::vector<DrawOp> ops = {
        Fill({0, 0, 100, 50}, true),    // 0: the base, a band
        Fill({10, 10, 20, 20}, false),  // 1: inside
        Fill({0, 50, 100, 4}, true),    // 2: just below the band: not a member, no end
        Fill({60, 10, 20, 20}, false),  // 3: inside
        Fill({90, 40, 20, 20}, false),  // 4: reaches over the edge: the group ends
        Fill({20, 20, 10, 10}, false),  // 5: inside, but after the end
    };
    std::vector<draw_list::Group> groups = draw_list::FindGroups(ops, 3);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].base, 0u);
    EXPECT_EQ(groups[0].members, (std::vector<size_t>{0, 1, 3}));
    // Too few members is no group; a translucent base is none either.
    EXPECT_TRUE(draw_list::FindGroups(ops, 4).empty());
    ops[0].opaque = false;
    EXPECT_TRUE(draw_list::FindGroups(ops, 3).empty());
}

TEST(DrawList, OpsCompareByEveryParameterThatChangesTheirPixels) {
    DrawOp a = Fill({0, 0, 10, 10}, true);
    DrawOp b = a;
    EXPECT_TRUE(a.SameAs(b));
    b.colour.r = 1;
    EXPECT_FALSE(a.SameAs(b));
    b = a;
    b.clipped = true;
    b.clip = {0, 0, 5, 5};
    EXPECT_FALSE(a.SameAs(b));
    b = a;
    b.source = 7;
    EXPECT_FALSE(a.SameAs(b));
    DrawOp s = a.Shifted(-3, 4);
    EXPECT_EQ(s.dst.x, -3);
    EXPECT_EQ(s.bounds.y, 4);
}

// What an op blends and shows: counted from its texture's pixels over the part it copies,
// scaled by how large it is drawn; a translucent fill and a translucent tint count whole.
TEST(DrawList, BlendedPixelsCountWhatIsSeenOfTheTextureAndNothingOfACopy) {
    // 4 x 2: a clear column, a solid column, two translucent columns.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const Uint8 alpha[4] = {0, 255, 100, 1};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, 9, 9, 9, alpha[x]);
    const Coverage cover(s);
    SDL_FreeSurface(s);
    EXPECT_EQ(cover.In({0, 0, 4, 2}).solid, 2);
    EXPECT_EQ(cover.In({0, 0, 4, 2}).translucent, 4);
    EXPECT_EQ(cover.In({2, 1, 9, 9}).translucent, 2) << "clamped to the texture";
    EXPECT_EQ(cover.In({0, 0, 1, 2}).solid + cover.In({0, 0, 1, 2}).translucent, 0);
    const SDL_Rect box = cover.SeenBox();
    EXPECT_TRUE(box.x == 1 && box.y == 0 && box.w == 3 && box.h == 2) << "the clear column is out";

    auto copy = [&](SDL_Rect src, SDL_Rect dst, Uint8 a, SDL_BlendMode blend) {
        DrawOp op;
        op.kind = DrawOp::Kind::Copy;
        op.blend = blend;
        op.src = src;
        op.dst = op.bounds = dst;
        op.colour.a = a;
        op.coverage = &cover;
        return op;
    };
    struct Case {
        const char* what;
        DrawOp op;
        long solid, translucent;
    };
    DrawOp fill = Fill({0, 0, 10, 10}, false);
    DrawOp uncounted = copy({0, 0, 4, 2}, {0, 0, 4, 2}, 255, SDL_BLENDMODE_BLEND);
    uncounted.coverage = nullptr;
    const Case cases[] = {
        {"one to one", copy({0, 0, 4, 2}, {5, 5, 4, 2}, 255, SDL_BLENDMODE_BLEND), 2, 4},
        {"a part of it", copy({1, 0, 2, 2}, {0, 0, 2, 2}, 255, SDL_BLENDMODE_BLEND), 2, 2},
        {"stretched twice each way", copy({0, 0, 4, 2}, {0, 0, 8, 4}, 255, SDL_BLENDMODE_BLEND),
         8, 16},
        {"under a translucent tint", copy({0, 0, 4, 2}, {0, 0, 4, 2}, 128, SDL_BLENDMODE_BLEND), 0,
         6},
        {"copied, not blended", copy({0, 0, 4, 2}, {0, 0, 4, 2}, 255, SDL_BLENDMODE_NONE), 0, 0},
        {"a translucent fill", fill, 0, 100},
        {"a texture not counted", uncounted, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.op.Blended().solid, c.solid);
        EXPECT_EQ(c.op.Blended().translucent, c.translucent);
    }
}

// An opaque backdrop kept whole by culling (while layers are cached) is drawn around the card
// on it: a copy's pieces take the matching parts of its texture.
TEST(DrawList, ABackdropIsDrawnAroundItsCardWithTheMatchingPartsOfItsPicture) {
    DrawOp backdrop;
    backdrop.kind = DrawOp::Kind::Copy;
    backdrop.opaque = true;
    backdrop.src = {10, 20, 100, 100};
    backdrop.dst = backdrop.bounds = {0, 0, 100, 100};
    std::vector<DrawOp> ops = {backdrop, Fill({20, 30, 60, 40}, true), Fill({0, 0, 5, 5}, false)};
    std::vector<DrawOp> culled;
    draw_list::Cull(ops, culled, false);
    ASSERT_EQ(culled.size(), 3u) << "left whole";
    const SDL_Rect* hole = draw_list::HoleIn(culled, 0);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole, &culled[1].bounds);
    EXPECT_EQ(draw_list::HoleIn(culled, 1), nullptr) << "nothing opaque lies on the card";
    DrawOp pieces[4];
    ASSERT_EQ(draw_list::Around(culled[0], *hole, pieces), 4);
    const SDL_Rect src[4] = {{10, 20, 100, 30}, {10, 90, 100, 30}, {10, 50, 20, 40}, {90, 50, 20, 40}};
    const SDL_Rect dst[4] = {{0, 0, 100, 30}, {0, 70, 100, 30}, {0, 30, 20, 40}, {80, 30, 20, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(SDL_RectEquals(&pieces[i].src, &src[i])) << i;
        EXPECT_TRUE(SDL_RectEquals(&pieces[i].dst, &dst[i])) << i;
        EXPECT_TRUE(SDL_RectEquals(&pieces[i].bounds, &dst[i])) << i;
    }
    // A scaled or clipped backdrop is not cut.
    culled[0].src.w = 50;
    EXPECT_EQ(draw_list::HoleIn(culled, 0), nullptr);
    culled[0] = backdrop;
    culled[0].clipped = true;
    EXPECT_EQ(draw_list::HoleIn(culled, 0), nullptr);
}

// Where a picture's solid pixels lie is kept as each row's solid runs, shared by rows that
// have the same ones: every rectangle is solid exactly when each of its pixels is, and the
// counting tables are kept only when asked for.
TEST(DrawList, SolidPartsAreFoundExactlyWithoutTheCountingTables) {
    const int w = 23, h = 19;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // A rounded ring with a translucent rim, a clear hole, a solid bar across the hole's
    // middle and a clear column at the left.
    auto alpha = [&](int x, int y) -> Uint8 {
        const int dx = x - 12, dy = y - 9, d = dx * dx + dy * dy;
        if (x == 0 || d > 81) return 0;
        if (d > 64) return 140;
        if (d < 9 && dy != 0) return 0;
        return 255;
    };
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 1, 2, 3, alpha(x, y));
    const Coverage lean(s, false), counted(s, true);
    EXPECT_FALSE(lean.Counts());
    EXPECT_TRUE(counted.Counts());
    EXPECT_LT(lean.Bytes(), counted.Bytes() / 4);
    long solidRects = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int rh = 1; y + rh <= h; ++rh)
                for (int rw = 1; x + rw <= w; ++rw) {
                    bool solid = true;
                    for (int j = y; j < y + rh && solid; ++j)
                        for (int i = x; i < x + rw && solid; ++i) solid = alpha(i, j) == 255;
                    const SDL_Rect r{x, y, rw, rh};
                    ASSERT_EQ(lean.Solid(r), solid) << x << "," << y << " " << rw << "x" << rh;
                    ASSERT_EQ(counted.Solid(r), solid);
                    solidRects += solid;
                }
    EXPECT_GT(solidRects, 100);
    EXPECT_FALSE(lean.Solid({-1, 5, 3, 3})) << "outside the texture";
    EXPECT_FALSE(lean.Solid({10, 5, 0, 3})) << "empty";
    const SDL_Rect box = lean.SeenBox();
    EXPECT_TRUE(box.x == 3 && box.y == 0 && box.w == 19 && box.h == 19)
        << box.x << "," << box.y << " " << box.w << "x" << box.h;
    SDL_FreeSurface(s);
}
