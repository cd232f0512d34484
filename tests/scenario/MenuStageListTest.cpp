// The stage list on the real scene: locks and statuses from the save record, the messages
// of locked entries, the tap-or-drag rule and the spring back into range.
#include <array>

#include "menus/SingleMenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "platform/Format.h"
#include "scenario/MenuFixture.h"

using namespace menu_paths;

namespace {
// Tests come in through Sliding when they need the list still moving, and through Open when
// presses should count. Entries are numbered as in the handler's arrays: 0 is endless, 1 to 10 are
// the stages.
class StageList : public MenuScene {
  protected:
    // The number culture outlives the scene, so it is put back here; otherwise a table case would
    // leave its comma grouping to whatever test runs next.
    void TearDown() override {
        SetNumberCulture(savedCulture);
        MenuScene::TearDown();
    }

    // From a fresh run on this record to the stage list of a rule mode, as it slides in.
    void Sliding(SaveData record, int mode) {
        record.bWarningShowed = true;
        Build(&record);
        ToMainMenu();
        const char* buttons[3] = {"NormalButton", "InvertButton", "MatchButton"};
        // Modes count from 1, so mode 2 picks buttons[1], "InvertButton". Anything outside 1 to 3
        // would read past the array.
        ToStageList(buttons[mode - 1]);
    }
    // The same, once the list is in and ready for presses.
    void Open(SaveData record, int mode) {
        Sliding(record, mode);
        ASSERT_TRUE(RunUntil([&] { return List().bStarted; }, 2));
        // A press begun before the list has started is ignored, so one more frame passes before a
        // test may touch it.
        Frame();
    }
    StageMenuPageHandler& List() { return Comp<StageMenuPageHandler>(kStages); }
    SingleMenuPageHandler& Menu() { return Comp<SingleMenuPageHandler>(kSingle); }
    bool Locked(int entry) {
        // An entry counts as locked when its cover is visible at all; the padlock drawn on the
        // cover is checked apart from it, through PadlockAlpha.
        return List().stageBlockers[static_cast<size_t>(entry)]->colour.a > 0;
    }
    std::string Status(int entry) { return List().stageSubTexts[static_cast<size_t>(entry)]->text; }
    float PadlockAlpha(int entry) {
        return Comp<ImageElement>(Entry(entry) + "/Cover/Lock").colour.a;
    }
    // 0 with the list at its top, growing as the list is dragged upward.
    float ScrollY() { return List().stageGroup->anchoredPosition.y; }

    // A finger on the screen, moved and lifted by the test.
    Vec2 finger;
    // Down, MoveBy and Up share the finger id 7 and the stored position, so together they make one
    // continuous touch. Each also steps a frame, which counts towards how long the press lasts.
    void Down(const std::string& path) {
        finger = world->Centre(Obj(path));
        world->platform->input.QueueDown(7, finger);
        Frame();
    }
    void MoveBy(float dy) {  // canvas units up (screen y grows down)
        // The distance is turned into screen pixels: at a canvas scale of 0.5, MoveBy(100) takes
        // 50 off finger.y.
        finger.y -= dy * S().CanvasScale();
        world->platform->input.QueueMove(7, finger);
        Frame();
    }
    void Up() {
        world->platform->input.QueueUp(7, finger);
        Frame();
    }

    // Read when the fixture is constructed, before a test body can change the culture.
    NumberCulture savedCulture = CurrentNumberCulture();
};

// One save record and the list it should produce. The locked and status arrays start with endless
// at index 0, while scores holds only the stages, so scores[i] belongs to entry i + 1.
struct ListCase {
    const char* name;
    int mode;
    std::array<int, 10> scores;
    int endless;
    std::array<bool, 11> locked;
    std::array<const char*, 11> status;
    // The title expected on entry 10, which differs from one rule mode to the next.
    const char* stageTen;
};
// Failure messages name the case, not its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Fills in the scores of the case's own mode only; the other two modes keep their defaults, so a
// list reading the wrong mode's scores would not match a case with stages beaten.
SaveData RecordFor(const ListCase& c) {
    SaveData s;
    auto& scores = c.mode == 1   ? s.singleNormalScores
                   : c.mode == 2 ? s.singleInvertScores
                                 : s.singleMatchScores;
    for (size_t i = 0; i < 10; ++i) scores[i] = c.scores[i];
    (c.mode == 1   ? s.scoreNormalEndless
     : c.mode == 2 ? s.scoreInvertedEndless
                   : s.scoreMatchEndless) = c.endless;
    return s;
}

// Shorthand for the rows below: L is a locked entry and O an open one, read from endless on the
// left to stage ten on the right.
constexpr bool L = true, O = false;
const char* const U = "Unworthy";
const char* const R = "Ready";
const char* const D = "Defeated";

// A stage opens once the one before it has 10 points, and endless once stage ten has. With {10,
// 10, 9} stage three is open but only Ready, and stage four stays locked; one more point makes
// three Defeated and four Ready. Scores left out of a row are zero. The endless status is the best
// score, even while a 3 on stage ten keeps that entry locked.
const ListCase kCases[] = {
    {"Fresh",
     1,
     {},
     0,
     {L, O, L, L, L, L, L, L, L, L, L},
     {"0", R, U, U, U, U, U, U, U, U, U},
     "King"},
    {"StageOneBeaten",
     1,
     {10},
     0,
     {L, O, O, L, L, L, L, L, L, L, L},
     {"0", D, R, U, U, U, U, U, U, U, U},
     "King"},
    {"NineIsNotEnough",
     2,
     {10, 10, 9},
     0,
     {L, O, O, O, L, L, L, L, L, L, L},
     {"0", D, D, R, U, U, U, U, U, U, U},
     "Shogun"},
    {"TenOpensTheNext",
     2,
     {10, 10, 10},
     0,
     {L, O, O, O, O, L, L, L, L, L, L},
     {"0", D, D, D, R, U, U, U, U, U, U},
     "Shogun"},
    {"EndlessBestShowsWhileLocked",
     3,
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 3},
     12345,
     {L, O, O, O, O, O, O, O, O, O, O},
     {"12,345", D, D, D, D, D, D, D, D, D, R},
     "Ninja"},
    {"EverythingBeaten",
     3,
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     12345,
     {O, O, O, O, O, O, O, O, O, O, O},
     {"12,345", D, D, D, D, D, D, D, D, D, D},
     "Ninja"},
};
}  // namespace

class StageListTable : public StageList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StageListTable, CoversAndStatusesFollowTheSaveRecord) {
    const ListCase& c = GetParam();
    // Set before the list is opened, so that its texts are written with this grouping: 12345
    // becomes "12,345" whatever culture the test process started with.
    SetNumberCulture({",", 3});
    Open(RecordFor(c), c.mode);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(Locked(k), c.locked[static_cast<size_t>(k)]) << "entry " << k;
        EXPECT_EQ(PadlockAlpha(k), c.locked[static_cast<size_t>(k)] ? 1.0f : 0.0f) << "entry " << k;
        EXPECT_EQ(Status(k), c.status[static_cast<size_t>(k)]) << "entry " << k;
        if (c.locked[static_cast<size_t>(k)]) {
            // The colour is compared for locked entries only; for an open one it is enough that
            // the cover is fully transparent.
            EXPECT_EQ(List().stageBlockers[static_cast<size_t>(k)]->colour,
                      List().buttonBlockerColor);
        }
    }
    EXPECT_EQ(Text(Entry(10) + "/Title"), c.stageTen);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Records, StageListTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap on a locked entry with the banner it should raise and, for the endless entries, the line
// it should log.
struct LockedTap {
    const char* name;
    int mode;
    int entry;
    const char* message;
    const char* logLine;  // "" when none
};
void PrintTo(const LockedTap& c, std::ostream* os) { *os << c.name; }
// The banner names the opponent of the stage that must be beaten first. For endless that is stage
// ten, hence King, Shogun and Ninja, the same titles kCases expects there.
const LockedTap kLockedTaps[] = {
    {"StageFiveNormal", 1, 5, "Gain 10 Points against Afro", ""},
    {"StageTenMatch", 3, 10, "Gain 10 Points against Shades", ""},
    {"EndlessNormal", 1, 0, "Gain 10 Points on against King", "C"},
    {"EndlessInverted", 2, 0, "Gain 10 Points on against Shogun", "B"},
    {"EndlessMatch", 3, 0, "Gain 10 Points against Ninja", "A"},
};

class StageListLockedTaps : public StageList, public ::testing::WithParamInterface<LockedTap> {};

TEST_P(StageListLockedTaps, ALockedEntrySaysWhoToBeatAndChangesNothing) {
    const LockedTap& c = GetParam();
    Open(SaveData{}, c.mode);
    // Endless and stage ten are reached at the far end of the list, so it is scrolled there before
    // the press.
    if (c.entry == 0 || c.entry == 10) {
        List().stageGroup->anchoredPosition = List().maxScrollValue;  // scrolled to the end
        Frame();
    }
    // A marker that matches none of the entries tapped here (0, 5 and 10), so a tap that wrongly
    // chose its entry would show in the check below.
    Menu().stageNumber = 4;
    int confirms = Count(Audio().confirmButtonSound);
    Press(Entry(c.entry));
    EXPECT_EQ(Banner(), c.message);
    EXPECT_EQ(Count(Audio().confirmButtonSound), confirms + 1);
    // All three lines are looked for, so a line belonging to another mode fails as well as a
    // missing one.
    for (const char* line : {"A", "B", "C"})
        EXPECT_EQ(Lines().Contains(line), std::string(line) == c.logLine) << line;
    EXPECT_EQ(Menu().stageNumber, 4);
    EXPECT_FALSE(List().bDisabling);
    // bBacked is true without any press on back: that is its value until an entry is chosen.
    EXPECT_TRUE(List().bBacked);
    // Time for a wrongly started exit to show itself before the pages are checked.
    Idle();
    EXPECT_TRUE(Active(kStages));
    EXPECT_FALSE(Active("SingleGame"));
}

INSTANTIATE_TEST_SUITE_P(Modes, StageListLockedTaps, ::testing::ValuesIn(kLockedTaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageList, TheFirstTapOnceTheListIsInChoosesItsEntry) {
    Open(SaveData{}, 1);
    Press(Entry(1));
    EXPECT_TRUE(List().bDisabling);
    // This flag decides where the exit fade leads: false goes on to the game, true back to the
    // rule modes.
    EXPECT_FALSE(List().bBacked);
    EXPECT_EQ(Menu().stageNumber, 1);
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame"); }, 2));
    EXPECT_FALSE(Active("MenuHub"));
}

TEST_F(StageList, APressBegunDuringTheSlideChoosesNothingEvenWhenLiftedAfterIt) {
    Sliding(SaveData{}, 1);
    Seconds(0.3f);  // the list is half-way in
    ASSERT_FALSE(List().bStarted);
    Down(Entry(1));
    ASSERT_TRUE(RunUntil([&] { return List().bStarted; }, 1));
    // The finger is lifted only after the list has started, so the release alone would have been
    // acceptable; it is the early start of the press that rules it out.
    Seconds(0.05f);
    Up();
    EXPECT_FALSE(List().bDisabling) << "begun during the slide: ignored";
    Press(Entry(1));
    EXPECT_TRUE(List().bDisabling) << "the next press is a tap like any other";
    EXPECT_EQ(Menu().stageNumber, 1);
}

TEST_F(StageList, APressLongerThanThreeTenthsOfASecondIsADrag) {
    Open(SaveData{}, 1);
    Down(Entry(1));
    Seconds(0.31f);
    Up();
    EXPECT_FALSE(List().bDisabling) << "held 0.31 s: a drag";
    Down(Entry(1));
    // Down and Up add a frame each, about 0.03 s together, so this press still ends below 0.3 s.
    Seconds(0.25f);
    Up();
    EXPECT_TRUE(List().bDisabling) << "released within 0.3 s: a tap";
}

// Each drag is made of steps below the limit, 6 + 6 and 4 + 4, so it is the total over the press
// that has to be measured. The second press begins with the list already at 12, which shows that
// the count starts anew with each touch.
TEST_F(StageList, APressThatMovesTheListMoreThanTenUnitsIsADrag) {
    Open(SaveData{}, 1);
    Down(Entry(1));
    MoveBy(6);
    MoveBy(6);  // 12 units in all
    Up();
    EXPECT_FALSE(List().bDisabling);
    // Inside the range nothing should pull the list back; the wait gives a mistaken spring time to
    // move it.
    Idle(0.2f);
    EXPECT_EQ(ScrollY(), 12) << "inside the range: the list stays where it was dragged";
    Down(Entry(1));
    MoveBy(4);
    MoveBy(4);  // 8 units: still a tap
    Up();
    EXPECT_TRUE(List().bDisabling);
    EXPECT_EQ(Menu().stageNumber, 1);
}

// Checks the spring at both ends frame by frame, at 50 units a frame.
TEST_F(StageList, DraggedPastItsEndsTheListSpringsBack) {
    Open(SaveData{}, 1);
    // Two drags upward, 1000 and 1100 units: the list ends at 2100, past its 1950.
    Down(Entry(2));
    for (int i = 0; i < 10; ++i) MoveBy(100);
    Up();
    Down(Entry(6));
    for (int i = 0; i < 11; ++i) MoveBy(100);
    EXPECT_NEAR(ScrollY(), 2100, 0.5);
    // 150 units at 3000 a second: 0.05 s, three frames, the first of them the release's.
    Up();
    EXPECT_NEAR(ScrollY(), 2050, 0.5);
    Frame();
    EXPECT_NEAR(ScrollY(), 2000, 0.5);
    Frame();
    EXPECT_NEAR(ScrollY(), 1950, 0.5);
    // Further frames must not carry the list beyond its end once it has arrived.
    Seconds(0.2f);
    EXPECT_NEAR(ScrollY(), 1950, 0.5);
    EXPECT_FALSE(List().bDisabling) << "a drag chooses nothing";

    // Back to the top and 200 units beyond it.
    Down(Entry(8));
    // From 1950, 21 steps of 100 and one of 50 bring the list to -200.
    for (int i = 0; i < 21; ++i) MoveBy(-100);
    MoveBy(-50);
    EXPECT_NEAR(ScrollY(), -200, 0.5);
    Up();
    // 200 units take four frames, the release's frame being the first. Of these four, three finish
    // the way and the last shows that the list stops at 0.
    Seconds(4 * kDt);
    EXPECT_NEAR(ScrollY(), 0, 0.5);
}

// Back pressed too early is heard by the page but must not start the list's exit or lead to the
// main menu; the same press works once the list is in.
TEST_F(StageList, PressesAndBackDuringTheEnteringSlideAreIgnored) {
    Sliding(SaveData{}, 1);
    EXPECT_FALSE(List().bStarted);
    int backs = Count(Audio().backSound);
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    EXPECT_FALSE(List().bDisabling);
    EXPECT_FALSE(Menu().bToMain);
    EXPECT_EQ(Count(Audio().backSound), backs + 1) << "the page still plays the back sound";
    ASSERT_TRUE(RunUntil([&] { return List().bStarted; }, 1));
    EXPECT_TRUE(Active(kStages));

    // Back once the list is in: it fades out and the rule modes come back.
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    EXPECT_TRUE(List().bDisabling);
    EXPECT_TRUE(List().bBacked);
    ASSERT_TRUE(RunUntil([&] { return !Active(kStages); }, 1));
    EXPECT_TRUE(Active(kModes));
    // The rule modes return through their entering animation.
    EXPECT_EQ(Comp<AnimationPlayer>(kModes).CurrentState(), "SingleModeMenuEnable");
    EXPECT_EQ(Text(std::string(kStages) + "/ModeName"), "Normal");
}

TEST_F(StageList, OnceAnEntryIsChosenFurtherTapsAndBackAreIgnored) {
    Open(SaveData{}, 1);
    Press(Entry(1));
    ASSERT_TRUE(List().bDisabling);
    Seconds(0.2f);
    // Taken part-way through the fade. Had either press below restarted it, the value would have
    // dropped back instead of growing past this one.
    float fade = List().exitLerp;
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    Press(Entry(1));
    EXPECT_FALSE(List().bBacked) << "back does not turn the choice into a way back";
    EXPECT_GT(List().exitLerp, fade) << "the fade is not started over";
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame"); }, 2));
    EXPECT_FALSE(Active(kMain));
}

TEST_F(StageList, AListHiddenDuringItsExitFadeStartsAfreshNextTime) {
    Open(SaveData{}, 1);
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    ASSERT_TRUE(List().bDisabling);
    Seconds(0.2f);
    // No frame runs between hiding and showing, or before the checks that follow, so the reset has
    // to happen in the switching itself and not in a later update.
    Obj(kStages).SetActive(false);  // hidden before the fade has ended
    Obj(kStages).SetActive(true);
    EXPECT_FALSE(List().bDisabling);
    EXPECT_FALSE(List().bStarted);
    EXPECT_FALSE(Active(std::string(kStages) + "/ExitBlocker"));
    EXPECT_EQ(ScrollY(), List().startScrollValue.y) << "the entering slide runs again";
    ASSERT_TRUE(RunUntil([&] { return List().bStarted; }, 1));
    // The slide ends with the list at its top again, not where the interrupted exit left it.
    EXPECT_EQ(ScrollY(), 0);
}
