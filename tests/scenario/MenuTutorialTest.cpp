// The tutorials on the real scene: the page flipper of each set, and the re-enable button on
// the main menu with its once-per-run rule and the flags it clears.
#include "menus/TutorialButtonAutomator.h"
#include "menus/TutorialManager.h"
#include "menus/TutorialPagesControlHandler.h"
#include "scenario/MenuFixture.h"

using namespace menu_paths;

namespace {
constexpr const char* kTutButton = "MenuHub/MainMenu/TutorialButton";

SaveData Seen(bool single, bool versus, bool timeAttack) {
    SaveData s;
    s.bWarningShowed = true;
    s.bSingleTutorialShown = single;
    s.bVersusTutorialShown = versus;
    s.bTimeAttackTutorialShown = timeAttack;
    return s;
}
}  // namespace

using TutorialPages = MenuScene;

TEST_F(TutorialPages, CounterNextAndPreviousWithNothingBeyondTheEnds) {
    SaveData record = Seen(false, false, false);
    Build(&record);
    ToMainMenu();
    IntoStage("NormalButton", 1);
    const std::string set = "TutorialOverlay/Card/SingleSet";
    EXPECT_EQ(Text(set + "/Counter"), "1/4");
    EXPECT_TRUE(Active(set + "/Page0"));
    int clicks = Count(Audio().buttonSound);
    Press(set + "/PreviousButton");  // on the first page: nothing, not even a click
    EXPECT_EQ(Text(set + "/Counter"), "1/4");
    EXPECT_EQ(Count(Audio().buttonSound), clicks);
    for (int page = 2; page <= 4; ++page) {
        Press(set + "/NextButton");
        EXPECT_EQ(Text(set + "/Counter"), std::to_string(page) + "/4");
        EXPECT_TRUE(Active(set + "/Page" + std::to_string(page - 1)));
        EXPECT_FALSE(Active(set + "/Page" + std::to_string(page - 2)));
    }
    EXPECT_EQ(Count(Audio().buttonSound), clicks + 3);
    Press(set + "/NextButton");  // on the last page: nothing
    EXPECT_EQ(Text(set + "/Counter"), "4/4");
    EXPECT_EQ(Count(Audio().buttonSound), clicks + 3);
    Press(set + "/PreviousButton");
    EXPECT_EQ(Text(set + "/Counter"), "3/4");
    EXPECT_TRUE(Active(set + "/Page2"));
    EXPECT_FALSE(Active(set + "/Page3"));

    // "Let's play!" on the last page closes the card like the close button.
    Press(set + "/NextButton");
    Press(set + "/Page3/PlayButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("TutorialOverlay"); }, 1));
    EXPECT_TRUE(SavedFile().bSingleTutorialShown);
}

TEST_F(TutorialPages, EachRuleIsWrittenBesideItsOwnPairOfHands) {
    SaveData record = Seen(false, false, false);
    Build(&record);
    ToMainMenu();
    IntoStage("NormalButton", 1);
    const std::string set = "TutorialOverlay/Card/SingleSet";
    Press(set + "/NextButton");
    Press(set + "/NextButton");
    Idle(0.5f);
    ASSERT_TRUE(Active(set + "/Page2"));
    const std::string page = set + "/Page2/";
    const char* rules[3] = {"Normal: beat it", "Inverted: lose to it", "Match: the same"};
    const char* answers[3] = {"hand_blue_paper", "hand_blue_scissors", "hand_blue_rock"};
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        EXPECT_EQ(Text(page + "Rule" + n), rules[i]);
        EXPECT_EQ(Comp<ImageElement>(page + "Answer" + n).picture->Name(), answers[i]);
        float ruleY = world->Centre(Obj(page + "Rule" + n)).y;
        EXPECT_NEAR(ruleY, world->Centre(Obj(page + "Answer" + n)).y, 1) << rules[i];
        EXPECT_NEAR(ruleY, world->Centre(Obj(page + "Shown" + n)).y, 1) << rules[i];
    }
}

TEST_F(TutorialPages, EachKindOpensItsOwnSetAtItsFirstPage) {
    SaveData record = Seen(false, false, false);
    Build(&record);
    ToMainMenu();
    TutorialManager& overlay = *TutorialManager::manager;
    overlay.StartVersusModeTutorial();
    Frame();
    EXPECT_TRUE(Active("TutorialOverlay/Card/VersusSet"));
    EXPECT_FALSE(Active("TutorialOverlay/Card/SingleSet"));
    EXPECT_EQ(Text("TutorialOverlay/Card/VersusSet/Counter"), "1/4");
    Press("TutorialOverlay/Card/VersusSet/NextButton");
    Press("TutorialOverlay/Card/VersusSet/NextButton");
    EXPECT_EQ(Text("TutorialOverlay/Card/VersusSet/Counter"), "3/4");

    overlay.StartTimeAttackModeTutorial();
    Frame();
    EXPECT_TRUE(Active("TutorialOverlay/Card/TimeAttackSet"));
    EXPECT_FALSE(Active("TutorialOverlay/Card/VersusSet"));
    EXPECT_EQ(Text("TutorialOverlay/Card/TimeAttackSet/Counter"), "1/3");

    overlay.StartVersusModeTutorial();  // reopened: back at its first page
    Frame();
    EXPECT_EQ(Text("TutorialOverlay/Card/VersusSet/Counter"), "1/4");
    EXPECT_TRUE(Active("TutorialOverlay/Card/VersusSet/Page0"));
    EXPECT_FALSE(Active("TutorialOverlay/Card/VersusSet/Page2"));

    // Closed with no game page behind it: no flag changes, the record is still written.
    auto saves = [&] {
        int n = 0;
        for (const Log::Entry& e : Lines().Entries()) n += e.text == "Data Saved" ? 1 : 0;
        return n;
    };
    int before = saves();
    Press("TutorialOverlay/Card/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("TutorialOverlay"); }, 1));
    EXPECT_EQ(saves(), before + 1);
    EXPECT_FALSE(Save().bSingleTutorialShown || Save().bVersusTutorialShown ||
                 Save().bTimeAttackTutorialShown);
}

TEST_F(TutorialPages, ReEnableButtonComesOnceARunWithTwoTutorialsSeen) {
    SaveData record = Seen(true, false, true);
    Build(&record);
    ASSERT_TRUE(RunUntil(
        [&] { return Active("IntroPage") && Button("IntroPage/TapButton").interactable; }));
    Press("IntroPage/TapButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kTutButton); }, 3));
    auto& automator = Comp<TutorialButtonAutomator>(kTutButton);
    EXPECT_EQ(automator.showCount, 1);
    // Rises from (0, -71) to (0, 71) in 0.25 s, waits 3 s, sinks in 0.25 s.
    Seconds(0.3f);
    EXPECT_EQ(Obj(kTutButton).Rect().anchoredPosition, Vec2(0, 71));
    Seconds(2.8f);
    EXPECT_TRUE(Active(kTutButton));
    EXPECT_EQ(Obj(kTutButton).Rect().anchoredPosition, Vec2(0, 71));
    ASSERT_TRUE(RunUntil([&] { return !Active(kTutButton); }, 0.8f));
    EXPECT_TRUE(automator.bShowed);

    // The main menu shown again in the same run: the button stays away.
    ToPage("SettingsButton", kSettings);
    Press(std::string(kSettings) + "/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMain); }, 2));
    Seconds(1);
    EXPECT_FALSE(Active(kTutButton));
    EXPECT_EQ(automator.showCount, 1);
}

TEST_F(TutorialPages, ReEnableButtonStaysAwayWithOneTutorialSeen) {
    SaveData record = Seen(false, true, false);
    Build(&record);
    ToMainMenu();
    Seconds(1);
    EXPECT_FALSE(Active(kTutButton));
    EXPECT_EQ(Comp<TutorialButtonAutomator>(kTutButton).showCount, 0);
}

TEST_F(TutorialPages, PressingReEnableClearsTheFlagsSavesAndLeaves) {
    SaveData record = Seen(true, true, true);
    Build(&record);
    ToMainMenu();  // a second after the tap: the button is up
    ASSERT_TRUE(Active(kTutButton));
    Press(kTutButton);
    EXPECT_EQ(Banner(), "Tutorials will now show upon game");
    EXPECT_FALSE(Save().bSingleTutorialShown);
    EXPECT_FALSE(Save().bVersusTutorialShown);
    EXPECT_FALSE(Save().bTimeAttackTutorialShown);
    SaveData file = SavedFile();
    EXPECT_FALSE(file.bSingleTutorialShown || file.bVersusTutorialShown ||
                 file.bTimeAttackTutorialShown);
    ASSERT_TRUE(RunUntil([&] { return !Active(kTutButton); }, 0.7f)) << "it leaves at once";

    // Back on the main menu in the same run: the button does not come again.
    ToPage("SettingsButton", kSettings);
    Press(std::string(kSettings) + "/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMain); }, 2));
    Seconds(1);
    EXPECT_FALSE(Active(kTutButton));
    // And the single-player game shows its tutorial again.
    IntoStage("NormalButton", 1);
    EXPECT_TRUE(Active("TutorialOverlay/Card/SingleSet"));
}

// Each set, opened by its game's first start: the next arrow shows as unavailable (and takes
// no press) on the last page, the previous arrow on the first; both are live in between.
// The kind reads as the menu names it.
TEST_F(TutorialPages, TheArrowsShowAsUnavailableWhereThereIsNoPageToTurnTo) {
    struct Set {
        const char* set;
        const char* kind;
        int pages;
        const char* multiKind;  // the multiplayer menu's button, or null for single player
    } sets[] = {{"SingleSet", "Single player", 4, nullptr},
                {"VersusSet", "Versus", 4, "VersusButton"},
                {"TimeAttackSet", "Time Attack", 3, "TimeAttackButton"}};
    for (const Set& c : sets) {
        SCOPED_TRACE(c.set);
        world.reset();
        SaveData record = Seen(false, false, false);
        Build(&record);
        ToMainMenu();
        if (!c.multiKind) {
            IntoStage("NormalButton", 1);
        } else {
            ToMultiGame(c.multiKind, "NormalButton");
        }
        const std::string set = std::string("TutorialOverlay/Card/") + c.set;
        ASSERT_TRUE(RunUntil([&] { return Active(set); }, 3));
        Idle(0.5f);
        EXPECT_EQ(Text(set + "/Kind"), c.kind);
        ButtonElement& next = Button(set + "/NextButton");
        ButtonElement& previous = Button(set + "/PreviousButton");
        for (int page = 1; page <= c.pages; ++page) {
            EXPECT_EQ(Text(set + "/Counter"), std::to_string(page) + "/" + std::to_string(c.pages));
            EXPECT_EQ(previous.interactable, page > 1) << "page " << page;
            EXPECT_EQ(next.interactable, page < c.pages) << "page " << page;
            if (page < c.pages) Press(set + "/NextButton");
        }
        int clicks = Count(Audio().buttonSound);
        Press(set + "/NextButton");
        EXPECT_EQ(Text(set + "/Counter"), std::to_string(c.pages) + "/" + std::to_string(c.pages));
        EXPECT_EQ(Count(Audio().buttonSound), clicks);
        // The unavailable arrow looks it: drawn dimmer than the live one beside it.
        EXPECT_LT(next.Object().Get<ImageElement>()->stateTint.a,
                  previous.Object().Get<ImageElement>()->stateTint.a);
        Press(set + "/PreviousButton");
        EXPECT_TRUE(next.interactable) << "live again once there is a page after";
    }
}

TEST_F(TutorialPages, TheTimeAttackRacePageShowsTheDrawnHandAsTheGameShowsIt) {
    SaveData record = Seen(true, true, false);
    Build(&record);
    ToMainMenu();
    ToMultiGame("TimeAttackButton", "NormalButton");
    const std::string set = "TutorialOverlay/Card/TimeAttackSet";
    ASSERT_TRUE(RunUntil([&] { return Active(set); }, 3));
    Press(set + "/NextButton");
    const std::string hand = set + "/Page1/HandCard/Shown";
    ASSERT_TRUE(Active(hand));
    // Blue and turned a quarter to point right, on a card of the game's middle-card colour.
    EXPECT_EQ(Comp<ImageElement>(hand).picture->Name().rfind("hand_blue_", 0), 0u);
    EXPECT_EQ(Obj(hand).Rect().rotation, -90.f);
    const Colour card = Comp<ImageElement>(set + "/Page1/HandCard").colour;
    const Colour game = Comp<ImageElement>("TimeAttackGame/Middle/Card").colour;
    EXPECT_EQ(card.r, game.r);
    EXPECT_EQ(card.g, game.g);
    EXPECT_EQ(card.b, game.b);
    EXPECT_EQ(Obj("TimeAttackGame/Middle/Card/Hand").Rect().rotation, -90.f);
    EXPECT_FALSE(S().Find(set + "/Page1/Band")) << "no band: the drawn hand hangs from nothing";
}
