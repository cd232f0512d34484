// The message banner's slide in, hold and slide out, and its restart by a second message.
#include <gtest/gtest.h>

#include "core/ShortMessageManager.h"
#include "platform/TextLabel.h"
#include "support/TestPlatform.h"

namespace {
class ShortMessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& frame = world.Root().AddChild("Banner");
        box = &frame.AddChild("Box");
        text = &box->Add<TextLabel>();
        banner = &frame.Add<ShortMessageManager>();
        banner->shortText = text;
        banner->boxRec = &box->Rect();
        box->Rect().anchoredPosition = {0, -70};
        world.scene->Start();
    }
    Vec2 Pos() const { return box->Rect().anchoredPosition; }
    // Frames until the banner is idle again.
    int FramesUntilIdle(float dt) {
        int n = 0;
        while (banner->IsShowing() && n < 10000) {
            world.Frames(1, dt);
            ++n;
        }
        return n;
    }
    TestWorld world;
    SceneObject* box = nullptr;
    TextLabel* text = nullptr;
    ShortMessageManager* banner = nullptr;
};
}  // namespace

TEST_F(ShortMessageTest, SlidesInHoldsAndSlidesOutInAboutThreeAndAHalfSeconds) {
    EXPECT_EQ(ShortMessageManager::manager, banner);
    banner->ShowShortMessage("No Ads to show");
    EXPECT_EQ(text->text, "No Ads to show");
    world.Frames(15);  // a quarter of a second
    EXPECT_NEAR(Pos().y, -35, 0.01f);
    world.Frames(15);
    EXPECT_EQ(Pos(), (Vec2{0, 0}));
    world.Frames(150);  // the hold
    EXPECT_EQ(Pos(), (Vec2{0, 0}));
    int total = 30 + 150 + FramesUntilIdle(1.0f / 60);
    EXPECT_EQ(Pos(), (Vec2{0, -70}));
    // 0.5 in, 2.5 held and 0.5 out, each rounded up to whole frames, and the frame that ends it.
    EXPECT_GE(total, 211);
    EXPECT_LE(total, 214);
}

TEST_F(ShortMessageTest, ASecondMessageDuringTheHoldRestartsFromHidden) {
    banner->ShowShortMessage("Ad is Skipped");
    world.Frames(31 + 100);
    ASSERT_EQ(Pos(), (Vec2{0, 0}));
    banner->ShowShortMessage("Ad Failed To Show");
    EXPECT_EQ(text->text, "Ad Failed To Show") << "replaced at once";
    world.Frames(1);
    EXPECT_NEAR(Pos().y, -70 + 70 * 2.f / 60, 0.01f) << "sliding in again from hidden";
    int total = 1 + FramesUntilIdle(1.0f / 60);
    EXPECT_GE(total, 211) << "the hold starts again from zero";
    EXPECT_LE(total, 214);
}

TEST_F(ShortMessageTest, ASecondMessageWhileSlidingOutRunsTheWholeBannerAgain) {
    banner->ShowShortMessage("Ad is Skipped");
    world.Frames(30 + 151 + 15);  // in, held, and half way out
    ASSERT_NEAR(Pos().y, -35, 3);
    banner->ShowShortMessage("No Ads to show");
    // In again, held again, and out from the shown position, not from where it was.
    int frames = 0;
    float firstStepOut = 1;
    bool wasShown = false;
    while (banner->IsShowing() && frames < 1000) {
        world.Frames(1);
        ++frames;
        if (Pos() == (Vec2{0, 0}))
            wasShown = true;
        else if (wasShown && firstStepOut > 0)
            firstStepOut = Pos().y;
    }
    EXPECT_TRUE(wasShown);
    EXPECT_NEAR(firstStepOut, -70 * 2.f / 60, 0.01f);
    EXPECT_GE(frames, 211);
    EXPECT_LE(frames, 214);
    EXPECT_EQ(Pos(), (Vec2{0, -70}));
}

TEST_F(ShortMessageTest, AFrameLongerThanHalfASecondCompletesASlideClamped) {
    banner->ShowShortMessage("Tutorials will now show upon game");
    world.Frames(1, 0.8f);
    EXPECT_EQ(Pos(), (Vec2{0, 0}));
    world.Frames(4, 0.8f);  // the hold: 2.5 s in four frames
    EXPECT_EQ(Pos(), (Vec2{0, 0}));
    world.Frames(1, 0.8f);
    EXPECT_EQ(Pos(), (Vec2{0, -70}));
    EXPECT_TRUE(banner->IsShowing());
    world.Frames(1, 0.8f);
    EXPECT_FALSE(banner->IsShowing());
}

TEST_F(ShortMessageTest, IdleBannerNeverMovesTheBox) {
    box->Rect().anchoredPosition = {5, 7};
    world.Frames(120);
    EXPECT_EQ(Pos(), (Vec2{5, 7}));
}
