// The player's hand buttons: selection scales, the press effect and the blocker.
#include <gtest/gtest.h>

#include <functional>

#include "single/SidePlayAreaController.h"
#include "support/TestPlatform.h"

namespace {
class HandSelector : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& area = world.Root().AddChild("Area");
        hands = &area.Add<SidePlayAreaController>();
        for (int i = 0; i < 3; ++i) {
            rec[i] = &area.AddChild("B" + std::to_string(i)).Rect();
            rec[i]->localScale = {0.7f, 0.7f, 0.7f};
        }
        hands->recRockRight = rec[0];
        hands->recPaperRight = rec[1];
        hands->recScissorRight = rec[2];
        hands->blocker = &area.AddChild("Blocker");
        world.scene->Start();
    }
    float S(int i) const { return rec[i]->localScale.x; }
    void Settle() { world.Frames(20); }  // more than the 0.22 s of a change
    TestWorld world;
    SidePlayAreaController* hands = nullptr;
    RectElement* rec[3] = {};
};
}  // namespace

TEST_F(HandSelector, ThePickedButtonGrowsAndTheOthersStayNormal) {
    // Lambdas rather than member pointers: GCC 12's vptr sanitizer miscompiles a call
    // through a member pointer on a fixture's member, which crashes the Debug build.
    struct Case {
        std::function<void()> select;
        int picked;
    } cases[] = {{[&] { hands->SelectPaper(); }, 1},
                 {[&] { hands->SelectRock(); }, 0},
                 {[&] { hands->SelectScissor(); }, 2}};
    for (const Case& c : cases) {
        c.select();
        Settle();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(S(i), i == c.picked ? 0.9f : 0.7f) << c.picked << i;
    }
    hands->Reset();
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(S(i), 0.7f);
    EXPECT_EQ(hands->Selected(), 0);
}

TEST_F(HandSelector, TheChangeEasesOutAndLandsExactlyAfterAboutAFifthOfASecond) {
    hands->SelectRock();
    world.Frames(1);
    EXPECT_GT(S(0), 0.7f);
    EXPECT_LT(S(0), 0.75f);
    world.Frames(12);  // 13 frames: 4.5 * 13/60 is just under 1
    EXPECT_LT(S(0), 0.9f);
    world.Frames(1);
    EXPECT_EQ(S(0), 0.9f);
    EXPECT_GE(hands->LerpVal(), 1);
}

TEST_F(HandSelector, PickingThePickedHandAgainDoesNotRestartTheScalingButItsReleaseDoes) {
    hands->SelectPaper();
    Settle();
    hands->SelectPaper();
    EXPECT_GE(hands->LerpVal(), 1);
    hands->ButtonUp();
    EXPECT_EQ(hands->LerpVal(), 0);
}

TEST_F(HandSelector, AHeldButtonShrinksAndPonTwoReleasesIt) {
    hands->FirstPon();
    EXPECT_FALSE(hands->blocker->ActiveSelf()) << "the buttons open on JAN";
    hands->PaperDown();
    world.Frames(2);  // 40 per second: half size within 1/40 s
    EXPECT_EQ(S(1), 0.5f);
    hands->SecondPon();  // no pointer-up comes
    EXPECT_TRUE(hands->blocker->ActiveSelf());
    Settle();
    EXPECT_EQ(S(1), 0.7f) << "grows back to its target";
}

TEST_F(HandSelector, ASelectionOutOfRangeLeavesTheScalesAlone) {
    rec[0]->localScale = {0.8f, 0.8f, 0.8f};
    hands->SetSelectedForTest(7);
    hands->ButtonUp();
    Settle();
    EXPECT_EQ(S(0), 0.8f);
    EXPECT_GE(hands->LerpVal(), 1) << "the progress still runs";
}
