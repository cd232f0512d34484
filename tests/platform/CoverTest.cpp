// An opaque graphic that hides the whole screen (an end panel's backdrop): once it has been
// drawn, what it hides is no longer walked or drawn, and is again as soon as it stops hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ImageElement.h"
#include "platform/Renderer.h"
#include "support/TestPlatform.h"

namespace {
// Records each plain quad by its red channel, which the fixture uses as a name.
struct QuadNames : Renderer {
    std::vector<int> drawn;
    Vec2 OutputSize() const override { return {1080, 1920}; }
    void DrawQuad(const Picture*, const Vec2*, const Vec2*, Colour c, Vec2) override {
        drawn.push_back(static_cast<int>(c.r * 10 + 0.5f));
    }
    Vec2 MeasureText(const Font*, const std::string&, int) override { return {}; }
    void DrawText(const Font*, const std::string&, int, const Vec2*, Colour) override {}
};

enum : int { kGame = 1, kPanel = 2, kCard = 3, kOverlay = 4 };

// Page { Game, Panel { Card } }, then Overlay above the page; each draws one plain quad.
struct Layers {
    TestWorld world;  // 1080 x 1920 pixels: one canvas unit per pixel
    SceneObject* page = nullptr;
    SceneObject* panel = nullptr;
    ImageElement* panelImg = nullptr;
    Layers() {
        page = &world.Root().AddChild("Page");
        page->Rect().Stretch();
        Fill(page->AddChild("Game"), kGame).Rect().Stretch();
        panel = &page->AddChild("Panel");
        panel->Rect().Stretch();
        panelImg = &Image(*panel, kPanel);
        Fill(panel->AddChild("Card"), kCard).Rect().sizeDelta = {300, 300};
        Fill(world.Root().AddChild("Overlay"), kOverlay).Rect().sizeDelta = {100, 100};
        world.scene->Start();
    }
    static ImageElement& Image(SceneObject& o, int name) {
        auto& img = o.Add<ImageElement>();
        img.colour = Colour(name / 10.f, 0, 0, 1);
        return img;
    }
    static SceneObject& Fill(SceneObject& o, int name) {
        Image(o, name);
        return o;
    }
    // One frame, drawn.
    std::vector<int> Draw() {
        world.Frames(1);
        QuadNames r;
        world.scene->Draw(r);
        return r.drawn;
    }
};
struct CoverFixture : ::testing::Test, Layers {};
const std::vector<int> kAll{kGame, kPanel, kCard, kOverlay};
const std::vector<int> kAbove{kPanel, kCard, kOverlay};
}  // namespace

TEST_F(CoverFixture, WhatAnOpaquePanelHidesIsLeftOutFromTheNextFrame) {
    EXPECT_EQ(Draw(), kAll) << "the first frame finds the panel while drawing everything";
    QuadNames again;  // a second drawing of that frame (a capture) gets the same quads
    world.scene->Draw(again);
    EXPECT_EQ(again.drawn, kAll);
    EXPECT_EQ(Draw(), kAbove);
    EXPECT_EQ(Draw(), kAbove);
}

TEST_F(CoverFixture, WhatIsHiddenComesBackTheFrameThePanelStopsHiding) {
    Draw();
    ASSERT_EQ(Draw(), kAbove);
    panelImg->colour.a = 0.99f;
    EXPECT_EQ(Draw(), kAll);
    panelImg->colour.a = 1;
    Draw();
    ASSERT_EQ(Draw(), kAbove);
    panel->SetActive(false);
    EXPECT_EQ(Draw(), (std::vector<int>{kGame, kOverlay}));
    panel->SetActive(true);
    Draw();
    ASSERT_EQ(Draw(), kAbove);
    panelImg->SetEnabled(false);
    EXPECT_EQ(Draw(), (std::vector<int>{kGame, kCard, kOverlay}));
}

TEST(Cover, OnlyAnUprightOpaqueColourOverTheWholeScreenHides) {
    struct Case {
        const char* what;
        void (*change)(SceneObject& panel, ImageElement& img);
    };
    const Case cases[] = {
        {"translucent", [](SceneObject&, ImageElement& i) { i.colour.a = 0.9f; }},
        {"dimmed by its button state",
         [](SceneObject&, ImageElement& i) { i.stateTint = Colour(1, 1, 1, 0.5f); }},
        {"turned", [](SceneObject& p, ImageElement&) { p.Rect().rotation = 5; }},
        {"a pixel short of the right edge",
         [](SceneObject& p, ImageElement&) { p.Rect().sizeDelta = {-1, 0}; }},
        {"moved down", [](SceneObject& p, ImageElement&) { p.Rect().anchoredPosition = {0, -2}; }},
        {"under a clipping parent",
         [](SceneObject& p, ImageElement&) { p.Parent()->Rect().clipChildren = true; }},
        {"partly filled",
         [](SceneObject&, ImageElement& i) {
             i.fillMethod = ImageElement::FillMethod::Horizontal;
             i.SetFillAmount(0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layers f;
        c.change(*f.panel, *f.panelImg);
        f.Draw();
        EXPECT_EQ(f.Draw(), kAll);
    }
}
