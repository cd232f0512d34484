// The safe area: what a status bar, a camera hole and a gesture bar cover, in canvas units,
// and the page that keeps out of it while its colours still reach the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ShortMessageManager.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"
#include "screen/SafeAreaFit.h"
#include "support/TestPlatform.h"

TEST(SafeArea, InsetsFromTheScreenOrTheDefaultForTallScreens) {
    struct Case {
        const char* what;
        int w, h, top, bottom;
        float canvasTop, canvasBottom;
    } cases[] = {
        {"16:9, none told", 540, 960, -1, -1, 0, 0},
        {"exactly 2:1 is not taller", 1080, 2160, -1, -1, 0, 0},
        {"tall phone: 4 % and 3 %", 1080, 2400, -1, -1, 96, 72},
        {"tall phone told none", 1080, 2400, 0, 0, 0, 0},
        {"told, at half a pixel per unit", 540, 960, 50, 20, 100, 40},
        {"only the top told", 1080, 1920, 80, -1, 80, 0},
        {"more than half the screen is scaled down", 540, 960, 600, 200, 720, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(false, c.w, c.h);
        if (c.top != -1 || c.bottom != -1) world.scene->SetSafeArea(c.top, c.bottom);
        Scene::Insets in = world.scene->SafeInsets();
        EXPECT_NEAR(in.top, c.canvasTop, 0.01f);
        EXPECT_NEAR(in.bottom, c.canvasBottom, 0.01f);
    }
}

TEST(SafeArea, APageKeepsOutAndItsCoverReachesTheEdgesAgain) {
    TestWorld world(false, 1080, 2400);  // canvas 1080 x 2400, insets 96 and 72
    SceneObject& page = world.Root().AddChild("Page");
    page.Rect().Stretch();
    page.Add<SafeAreaFit>().mode = SafeAreaFit::Mode::Inset;
    SceneObject& cover = page.AddChild("Cover");
    cover.Rect().Stretch();
    cover.Add<SafeAreaFit>().mode = SafeAreaFit::Mode::Bleed;
    SceneObject& band = page.AddChild("Band");  // along the page's top edge
    band.Rect().SetAnchors({0, 1}, {1, 1});
    band.Rect().pivot = {0.5f, 1};
    band.Rect().sizeDelta = {0, 300};
    SceneObject& strip = band.AddChild("Strip");
    auto& fit = strip.Add<SafeAreaFit>();
    fit.mode = SafeAreaFit::Mode::Strip;
    fit.outerAtTop = true;
    world.scene->Start();
    world.Frames(1);
    auto span = [](SceneObject& o) {
        Vec2 c[4];
        o.Rect().CanvasCorners(c);
        return Vec2{c[0].y, c[2].y};
    };
    EXPECT_NEAR(span(page).x, 72, 0.01f);
    EXPECT_NEAR(span(page).y, 2400 - 96, 0.01f);
    EXPECT_NEAR(span(cover).x, 0, 0.01f);
    EXPECT_NEAR(span(cover).y, 2400, 0.01f);
    EXPECT_NEAR(span(strip).x, 2400 - 96, 0.01f) << "from the band's edge";
    EXPECT_NEAR(span(strip).y, 2400, 0.01f) << "to the screen's";

    // The browser tells a safe area later: followed in the next frame.
    world.scene->SetSafeArea(150, 0);
    world.Frames(1);
    EXPECT_NEAR(span(page).x, 0, 0.01f);
    EXPECT_NEAR(span(page).y, 2400 - 150, 0.01f);
    EXPECT_NEAR(span(strip).y - span(strip).x, 150, 0.01f);
}

// The message banner rests above the gesture bar with a margin on a tall phone and off the
// very edge on any other; hidden, it is wholly under its frame, which clips it.
TEST(SafeArea, TheBannerRestsAboveTheBottomBand) {
    struct Case {
        int w, h;
        float lowest;  // canvas units
    } cases[] = {{1080, 2400, 72 + 16}, {540, 960, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        TestWorld world(false, c.w, c.h);
        std::string error;
        ASSERT_TRUE(BuildGameScene(*world.scene, {}, error)) << error;
        world.Frames(2);
        SceneObject& frame = *world.scene->Find("Banner");
        SceneObject& box = *world.scene->Find("Banner/Box");
        auto bottom = [](SceneObject& o) {
            Vec2 k[4];
            o.Rect().CanvasCorners(k);
            return std::min(k[0].y, k[2].y);
        };
        auto top = [](SceneObject& o) {
            Vec2 k[4];
            o.Rect().CanvasCorners(k);
            return std::max(k[0].y, k[2].y);
        };
        EXPECT_TRUE(frame.Rect().clipChildren);
        EXPECT_LE(top(box), bottom(frame) + 0.5f) << "hidden under the frame";
        ShortMessageManager::manager->ShowShortMessage("No sound device");
        world.Frames(60);
        EXPECT_NEAR(bottom(box), c.lowest, 0.5f);
    }
}
