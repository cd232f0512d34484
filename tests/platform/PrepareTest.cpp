// Making a page ready ahead of drawing: what is asked is listed in the frame it was asked
// (hidden objects, other pictures and texts, a zoom's sizes) and made over the next frames,
// a little each frame, or all at once when the beats are about to start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ImageElement.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace {
// Notes what it is asked to make ready.
class Preparer : public Renderer {
  public:
    struct Text {
        std::string line;
        int low, high;
    };
    std::vector<const Picture*> pictures;  // once held, once moving
    std::vector<Text> texts;
    Vec2 OutputSize() const override { return {1080, 1920}; }
    void DrawQuad(const Picture*, const Vec2[4], const Vec2[4], Colour, Vec2) override {}
    Vec2 MeasureText(const Font*, const std::string&, int) override { return {}; }
    void DrawText(const Font*, const std::string&, int, const Vec2[4], Colour) override {}
    void PrepareQuad(const Picture* p, const Vec2[4], const Vec2[4], Vec2, bool) override {
        pictures.push_back(p);
    }
    void PrepareText(const Font*, const std::string& line, int low, int high, Colour) override {
        texts.push_back({line, low, high});
    }
    size_t Made() const { return pictures.size() + texts.size(); }
};

struct PreparedPage : ::testing::Test {
    TestWorld world;  // one pixel per canvas unit
    Picture rock{"rock", "rock.svg", 100, 100}, paper{"paper", "paper.svg", 100, 100};
    SceneObject& page = world.Root().AddChild("Page", false);  // not shown yet
    TextLabel* call = nullptr;
    void SetUp() override {
        SceneObject& hand = page.AddChild("Hand", false);
        hand.Rect().sizeDelta = {200, 200};
        auto& img = hand.Add<ImageElement>();
        img.picture = &rock;
        img.alsoShown = {&paper};
        img.colour.a = 0;  // faded out
        SceneObject& text = page.AddChild("Call");
        text.Rect().sizeDelta = {800, 300};
        call = &text.Add<TextLabel>();
        call->fontSize = 100;
        call->alsoSays = {"JAN", "KEN"};
        call->alsoSaysSize = 200;
        call->zoomsTo = 1.5f;
        world.scene->Start();
    }
};

TEST_F(PreparedPage, EverythingAskedIsMadeOneThingAFrameWithNoBudgetStartingTheFrameAfter) {
    world.Frames(1);
    world.scene->AskPrepare(page);
    world.platform->assets.DecodeNext();  // no sounds to wait for in this world
    Preparer r;
    world.scene->PrepareAsked(r, 0);  // the frame that asked: its own drawing came first
    EXPECT_EQ(r.Made(), 0u);
    EXPECT_TRUE(world.scene->PreparePending());
    size_t last = 0;
    for (int frame = 0; frame < 20 && world.scene->PreparePending(); ++frame) {
        world.Frames(1);
        world.scene->PrepareAsked(r, 0);
        EXPECT_LE(r.Made() - last, 1u) << "a budget of nothing still makes one thing a frame";
        last = r.Made();
    }
    EXPECT_FALSE(world.scene->PreparePending());
    // The hidden, faded hand in both its shapes, each held and moving; the calls' words at
    // their size, each from its rest up to its zoom (the label's own text is empty).
    EXPECT_EQ(r.pictures, (std::vector<const Picture*>{&rock, &rock, &paper, &paper}));
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0].line, "JAN");
    EXPECT_EQ(r.texts[0].low, 200);
    EXPECT_EQ(r.texts[0].high, 300);
    EXPECT_EQ(r.texts[1].line, "KEN");
    EXPECT_EQ(call->text, "") << "the label is left as it was";
    EXPECT_EQ(call->fontSize, 100);
}

TEST_F(PreparedPage, PrepareNowMakesTheRestInOneCall) {
    world.scene->AskPrepare(page);
    Preparer r;
    world.Frames(1);
    world.scene->PrepareAsked(r, 0);
    world.scene->PrepareNow();
    world.scene->PrepareAsked(r, 0);
    EXPECT_EQ(r.Made(), 6u);
    EXPECT_FALSE(world.scene->PreparePending());
    // Nothing left to hurry: a later ask is spread again.
    world.scene->AskPrepare(page);
    world.Frames(1);
    world.scene->PrepareAsked(r, 0);
    EXPECT_LT(r.Made(), 12u);
}

// A nine-slice picture whose scale moves every frame (a panel zooming in) draws from a step
// raster like any other; its pieces do not each make the frame's size exact.
TEST(PreparedDrawing, ANineSliceScaledEveryFrameIsNotRasterisedEveryFrame) {
    TestWorld world;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Log log;
    log.SetEcho(false);
    auto r = std::make_unique<SdlRenderer>(sdl, log, SDL_PIXELFORMAT_RGBA32);
    Picture pic("panel", JKB_SOURCE_ASSET_DIR "/art/panel.svg", 200, 200);
    SceneObject& o = world.Root().AddChild("Panel");
    auto& img = o.Add<ImageElement>();
    img.picture = &pic;
    img.sliceBorder = 60;
    world.scene->Start();
    o.Rect().sizeDelta = {400, 300};
    for (int i = 0; i < 20; ++i) {
        const float scale = 0.9f + 0.005f * static_cast<float>(i);  // a pixel or so a frame
        o.Rect().localScale = {scale, scale, 1};
        world.Frames(1);
        r->Clear(Colour::Black());
        world.scene->Draw(*r);
        r->Present();
    }
    EXPECT_LE(r->PicturesRasterised(), 3) << "its first size, then a step or two";
    r.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
