// A layer kept in a texture: a panel coming in over an opaque backdrop and then holding still
// ends as one copy of its layer, drawn with the same pixels as drawing every quad, and the
// backdrop is drawn around the card on it while the layer is not kept yet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/Quads.h"
#include "support/SurfaceCanvas.h"

namespace {
constexpr int kW = 120, kH = 200;

void Draw(Canvas& c, const std::vector<Quad>& quads) { DrawQuads(*c.renderer, quads); }

bool SamePixels(const Canvas& a, const Canvas& b) {
    return std::memcmp(a.Pixels(), b.Pixels(), static_cast<size_t>(kW) * kH * 4) == 0;
}

// The panel: an opaque backdrop over the whole screen, a card sliding up into place for
// `slide` frames and then still, and on it a translucent strip and a mark that changes
// colour at frame `blink`.
std::vector<Quad> Panel(int frame, int slide, int blink) {
    const float y = 40 + static_cast<float>(std::max(0, slide - frame)) * 7;
    const Colour backdrop{0.1f, 0.2f, 0.3f, 1}, card{0.9f, 0.8f, 0.2f, 1};
    const Colour strip{1, 0, 0, 0.5f};
    const Colour mark = frame < blink ? Colour{0, 0.6f, 0, 0.75f} : Colour{0, 0, 0.8f, 0.75f};
    return {{0, 0, kW, kH, backdrop},
            {20, y, 80, 100, card},
            {25, y + 10, 70, 20, strip},
            {30, y + 50, 30, 30, mark}};
}
}  // namespace

TEST(LayerCache, APanelThatComesInAndHoldsStillEndsAsOneCopyWithTheSamePixels) {
    SdlRenderer::Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    Canvas cached(kW, kH), reference(kW, kH, plain);
    cached.renderer->SetCountBlended(true);
    const int slide = 5, blink = 14;
    std::vector<int> issued, layers;
    for (int f = 0; f < 20; ++f) {
        Draw(cached, Panel(f, slide, blink));
        Draw(reference, Panel(f, slide, blink));
        ASSERT_TRUE(SamePixels(cached, reference)) << "frame " << f;
        // The strip and the mark are blended in every frame's count; once the layer holds
        // them, the frame itself blends none of them.
        const Coverage::Count all = cached.renderer->BlendedPixels();
        const Coverage::Count drawn = cached.renderer->BlendedDrawnPixels();
        EXPECT_EQ(all.translucent, 70 * 20 + 30 * 30) << "frame " << f;
        if (f < slide) {
            EXPECT_EQ(drawn.translucent, all.translucent) << "frame " << f;
        }
        if (f == slide + 3 || f == blink + 3) {
            EXPECT_EQ(drawn.translucent, 0) << "frame " << f;
        }
        issued.push_back(cached.renderer->IssuedOps());
        layers.push_back(cached.renderer->CachedLayersUsed());
    }
    // While the card slides, the backdrop is drawn as the four pieces around it, then the
    // card and what lies on it: seven calls.
    EXPECT_EQ(issued[1], 7);
    // Once the card held still, the layer takes it all in: one copy a frame.
    EXPECT_EQ(issued[slide + 3], 1);
    EXPECT_EQ(layers[slide + 3], 1);
    // The mark changed at `blink`: the layer is drawn again with what still holds and the
    // mark on it, and once the mark held still the layer takes it in again.
    EXPECT_EQ(layers[blink], 1);
    EXPECT_EQ(issued[blink + 3], 1);
}

// A fade (a large translucent fill whose alpha changes every frame) is filled into a texture
// and blended from it: two fades of one size in a frame each keep their own colour, a layer
// never keeps an old frame's fade, and the pixels stay within a few levels of SDL's blended fill.
TEST(LayerCache, FadesAreDrawnThroughTexturesOfTheirOwnAndNeverKeptInALayer) {
    SdlRenderer::Options plain;
    plain.cullHidden = plain.cacheLayers = false;
    SdlRenderer::Options unbaked = plain;
    unbaked.bakeParts = false;
    Canvas cached(kW, kH), reference(kW, kH, plain), fills(kW, kH, unbaked);
    const Colour backdrop{0.1f, 0.2f, 0.3f, 1}, card{0.9f, 0.8f, 0.2f, 1};
    for (int f = 0; f < 12; ++f) {
        const float a = 0.1f + 0.07f * static_cast<float>(f);
        const std::vector<Quad> quads = {{0, 0, kW, kH, backdrop},
                                         {10, 10, 100, 180, card},
                                         {0, 0, kW, 140, {1, 0, 0, a}},
                                         {0, 60, kW, 140, {0, 0, 1, a}}};
        for (Canvas* c : {&cached, &reference, &fills}) Draw(*c, quads);
        ASSERT_TRUE(SamePixels(cached, reference)) << "frame " << f;
        if (f > 2) {
            EXPECT_EQ(cached.renderer->CachedLayersUsed(), 1) << "the card held still";
        }
        int worst = 0;
        for (int i = 0; i < kW * kH; ++i)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((cached.Pixels()[i] >> shift) & 255) -
                                                 static_cast<int>((fills.Pixels()[i] >> shift) & 255)));
        EXPECT_LE(worst, 6) << "frame " << f;
    }
}
