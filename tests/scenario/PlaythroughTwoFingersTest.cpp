// Two fingers on the stage list, as a player resting a second finger while scrolling: the
// press is a scroll from the moment the second finger lands, lifting one finger neither
// chooses an entry nor makes the list jump, and the press ends with the last finger.
#include "menus/SingleMenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "scenario/MenuFixture.h"

using namespace menu_paths;

namespace {
class PlaythroughTwoFingers : public MenuScene {
  protected:
    // A veteran who has beaten stage 1 of Normal, on the list once it has slid in.
    void SetUp() override {
        SaveData record = Veteran();
        record.singleNormalScores[0] = 10;
        Build(&record);
        ToMainMenu();
        ToStageList("NormalButton");
        ASSERT_TRUE(RunUntil([&] { return List().bStarted; }, 2));
        ASSERT_TRUE(List().bStarted && !List().bDisabling);
    }
    StageMenuPageHandler& List() { return Comp<StageMenuPageHandler>(kStages); }
    float ScrollY() { return List().stageGroup->anchoredPosition.y; }

    Vec2 at[3];
    void Down(int f, const std::string& path) {
        at[f] = world->Centre(Obj(path));
        world->platform->input.QueueDown(f, at[f]);
    }
    void MoveBy(int f, float dy) {  // canvas units up (screen y grows down)
        at[f].y -= dy * S().CanvasScale();
        world->platform->input.QueueMove(f, at[f]);
    }
    void Up(int f) { world->platform->input.QueueUp(f, at[f]); }

    // Nothing was chosen: the list stays, takes presses, and no banner speaks of a lock.
    void ExpectNothingChosen() {
        Idle(1.2f);
        EXPECT_TRUE(Active(kStages));
        EXPECT_FALSE(Active("SingleGame"));
        EXPECT_FALSE(List().bDisabling);
        EXPECT_TRUE(List().bBacked);
        EXPECT_EQ(Banner(), "");
    }
};

TEST_F(PlaythroughTwoFingers, AQuickTwoFingerTouchChoosesNeitherEntry) {
    Down(1, Entry(1));
    Down(2, Entry(2));
    Frame();
    Frame();
    Up(1);
    Frame();
    Up(2);
    Frame();
    ExpectNothingChosen();
}

TEST_F(PlaythroughTwoFingers, ScrollingWithTwoFingersFollowsTheOneLeftAndChoosesNothing) {
    Down(1, Entry(3));  // locked: a tap on it would show its message
    Frame();
    Down(2, Entry(2));  // open: a tap on it would start the stage
    Frame();
    for (int i = 0; i < 8; ++i) {
        MoveBy(1, 25);
        MoveBy(2, 25);
        Frame();
    }
    Frame();
    float before = ScrollY();
    EXPECT_NEAR(before, 200, 1);

    // The first finger lifts; the other one, a hand's width below, keeps the list in hand.
    Up(1);
    Frame();
    Frame();
    EXPECT_NEAR(ScrollY(), before, 1) << "the list jumps to the finger left on it";
    MoveBy(2, 40);
    Frame();
    Frame();
    EXPECT_NEAR(ScrollY(), before + 40, 1);
    Up(2);
    Frame();
    ExpectNothingChosen();
}

TEST_F(PlaythroughTwoFingers, AfterATwoFingerPressASingleTapChoosesAgain) {
    Down(1, Entry(1));
    Down(2, Entry(2));
    Frame();
    Up(2);
    Up(1);
    Frame();
    Idle(0.5f);
    ASSERT_FALSE(List().bDisabling);

    Press(Entry(2));
    EXPECT_TRUE(List().bDisabling);
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame"); }, 2));
    EXPECT_EQ(Comp<SingleMenuPageHandler>(kSingle).RetrieveStageNum(), 2);
}
}  // namespace

TEST_F(PlaythroughTwoFingers, APressCutShortByLosingFocusChoosesNothing) {
    Down(1, Entry(2));  // open: a tap on it would start the stage
    Frame();
    world->platform->input.QueueReleaseAll();  // the window lost focus within the tap time
    Frame();
    ExpectNothingChosen();
    Press(Entry(2));  // and the list still takes an ordinary tap
    ASSERT_TRUE(RunUntil([&] { return List().bDisabling; }, 1));
}
