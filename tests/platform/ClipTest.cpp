// A clipping rectangle: its children are drawn inside it only, and take presses only there.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Renderer.h"
#include "support/TestPlatform.h"

namespace {
// Records quads and the clip in force when each was drawn.
struct ClipRecorder : Renderer {
    struct Clip {
        Vec2 min, max;
    };
    std::vector<Clip> stack;
    std::vector<int> depthAtQuad;
    std::vector<Clip> clipAtQuad;
    Vec2 OutputSize() const override { return {1080, 1920}; }
    void DrawQuad(const Picture*, const Vec2*, const Vec2*, Colour, Vec2) override {
        depthAtQuad.push_back(static_cast<int>(stack.size()));
        clipAtQuad.push_back(stack.empty() ? Clip{} : stack.back());
    }
    Vec2 MeasureText(const Font*, const std::string&, int) override { return {}; }
    void DrawText(const Font*, const std::string&, int, const Vec2*, Colour) override {}
    void PushClip(Vec2 mn, Vec2 mx) override { stack.push_back({mn, mx}); }
    void PopClip() override { stack.pop_back(); }
};

struct ClipFixture : ::testing::Test {
    TestWorld world;  // 1080 x 1920 pixels: one canvas unit per pixel
    SceneObject* viewport = nullptr;
    SceneObject* item = nullptr;
    int clicks = 0;
    void SetUp() override {
        viewport = &world.Root().AddChild("Viewport");
        viewport->Rect().sizeDelta = {400, 400};  // centred: canvas x 340..740, y 760..1160
        viewport->Rect().clipChildren = true;
        item = &viewport->AddChild("Item");
        item->Rect().sizeDelta = {200, 1000};  // reaches far above and below the viewport
        item->Add<ImageElement>();
        item->Add<ButtonElement>().AddClick([this] { ++clicks; });
        SceneObject& outside = world.Root().AddChild("Outside");
        outside.Rect().anchoredPosition = {0, -700};
        outside.Add<ImageElement>();
        world.scene->Start();
    }
};
}  // namespace

TEST_F(ClipFixture, ChildrenAreDrawnInsideTheRectangleOnly) {
    ClipRecorder r;
    world.scene->Draw(r);
    ASSERT_EQ(r.depthAtQuad.size(), 2u);
    EXPECT_EQ(r.depthAtQuad[0], 1) << "the item is drawn under the viewport's clip";
    EXPECT_NEAR(r.clipAtQuad[0].min.x, 340, 0.5);
    EXPECT_NEAR(r.clipAtQuad[0].max.x, 740, 0.5);
    EXPECT_NEAR(r.clipAtQuad[0].min.y, 760, 0.5);  // screen y is down; centred either way
    EXPECT_NEAR(r.clipAtQuad[0].max.y, 1160, 0.5);
    EXPECT_EQ(r.depthAtQuad[1], 0) << "the clip ends with the viewport";
    EXPECT_TRUE(r.stack.empty());
}

TEST_F(ClipFixture, PressesOutsideTheRectangleDoNotReachItsChildren) {
    // Inside the item but above the viewport.
    Vec2 above = world.scene->CanvasToScreen({540, 1300});
    world.platform->input.QueueDown(1, above);
    world.platform->input.QueueUp(1, above);
    world.Frames(1);
    EXPECT_EQ(clicks, 0);
    world.Tap(*viewport);
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
}
