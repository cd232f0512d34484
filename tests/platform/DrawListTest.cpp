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
        {"a corner patch leaves the fill whole",
         {Fill({0, 0, 100, 100}, true), Fill({0, 0, 30, 30}, true)},
         {{0, 0, 100, 100}, {0, 0, 30, 30}}},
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
