// The way through the menus on the real scene: main menu, rule mode, stage list, the game
// and back by the end panel's buttons; the tutorial of the first game; the back key.
#include "app/FrameStep.h"
#include "menus/MainMenuPageHandler.h"
#include "menus/SingleMenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "menus/TutorialManager.h"
#include "scenario/MenuFixture.h"
#include "single/EndGameMenuController.h"
#include "single/GamePlayManager.h"

using namespace menu_paths;

using MenuNavigation = MenuScene;

TEST_F(MenuNavigation, MainMenuToAStageAndBackByTheEndPanelsBackAndCloseButtons) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    IntoStage("InvertButton", 1);
    EXPECT_FALSE(Active("MenuHub"));
    auto& choice = Comp<SingleMenuPageHandler>(kSingle);
    EXPECT_EQ(choice.RetrieveMode(), 2);
    EXPECT_EQ(choice.RetrieveStageNum(), 1);
    EXPECT_EQ(Text(std::string(kStages) + "/ModeName"), "Invert");
    EXPECT_EQ(GamePlayManager::manager->Mode(), GamePlayManager::GAMEMODE::INVERTED);
    EXPECT_FALSE(Active("TutorialOverlay")) << "the tutorial was seen";

    // The back button: the single-player menus, on the rule modes again, as its caption says.
    LoseTheGame();
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Card/Retry/BackCaption"), "Rules");
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Card/Retry/CloseCaption"), "Main menu");
    Press(std::string(kEndPanel) + "/Card/Retry/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub"); }, 3));
    EXPECT_FALSE(Active("SingleGame"));
    EXPECT_TRUE(Active(kSingle));
    EXPECT_TRUE(Active(kModes));
    EXPECT_FALSE(Active(kStages));
    EXPECT_FALSE(Active(kMain));
    Idle();

    // Another game, left by the close button: the main menu, behind the cover.
    IntoStage("NormalButton", 1);
    LoseTheGame();
    Press(std::string(kEndPanel) + "/Card/Retry/CloseButton");
    ASSERT_TRUE(RunUntil([&] { return Active("Cover"); }, 1));
    EXPECT_TRUE(Active("SingleGame")) << "the game page shows until the screen is covered";
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub"); }, 1));
    EXPECT_FALSE(Active("SingleGame"));
    EXPECT_TRUE(Active(kMain));
    EXPECT_FALSE(Active(kSingle));
    ASSERT_TRUE(RunUntil([&] { return !Active("Cover"); }, 1));
}

TEST_F(MenuNavigation, TheFirstSinglePlayerGameShowsItsTutorialAndTheSecondDoesNot) {
    SaveData newcomer;
    newcomer.bWarningShowed = true;
    Build(&newcomer);
    ToMainMenu();
    IntoStage("NormalButton", 1);
    EXPECT_TRUE(Active("TutorialOverlay"));
    EXPECT_TRUE(Active("TutorialOverlay/Card/SingleSet"));
    EXPECT_FALSE(Active("TutorialOverlay/Card/VersusSet"));
    EXPECT_FALSE(Active("TutorialOverlay/Card/TimeAttackSet"));
    Seconds(3);
    EXPECT_EQ(GamePlayManager::manager->Phase(), GamePlayManager::GAMEPHASE::NOTREADY)
        << "the game waits for the overlay";

    Press("TutorialOverlay/Card/BackButton");  // close
    EXPECT_EQ(Count(Audio().backSound), 1);
    ASSERT_TRUE(RunUntil([&] { return !Active("TutorialOverlay"); }, 1));
    EXPECT_NE(GamePlayManager::manager->Phase(), GamePlayManager::GAMEPHASE::NOTREADY);
    EXPECT_TRUE(Save().bSingleTutorialShown);
    EXPECT_TRUE(SavedFile().bSingleTutorialShown);

    LoseTheGame();
    Press(std::string(kEndPanel) + "/Card/Retry/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes); }, 3));
    Idle();
    IntoStage("NormalButton", 1);
    Frame();
    EXPECT_FALSE(Active("TutorialOverlay"));
    Seconds(3);
    EXPECT_NE(GamePlayManager::manager->Phase(), GamePlayManager::GAMEPHASE::NOTREADY);
}

TEST_F(MenuNavigation, TheLastMainMenuPressBeforeTheEventWins) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    Press(std::string(kMain) + "/SingleButton");
    Frame();
    Press(std::string(kMain) + "/SettingsButton");  // while "MainMenuDisable" plays
    EXPECT_EQ(Comp<MainMenuPageHandler>(kMain).buttonPressedValue, 3);
    ASSERT_TRUE(RunUntil([&] { return !Active(kMain); }, 1));
    EXPECT_TRUE(Active(kSettings));
    EXPECT_FALSE(Active(kSingle));
    EXPECT_EQ(Count(Audio().buttonSound), 2);
}

TEST_F(MenuNavigation, TheBackKeyPressesTheBackButtonOfThePageOnScreen) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    Key(Key::Escape);  // the main menu has no back button
    Idle(0.5f);
    EXPECT_TRUE(Active(kMain));
    EXPECT_EQ(Count(Audio().backSound), 0);

    Press(std::string(kMain) + "/SingleButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
    Idle(0.6f);
    Press(std::string(kModes) + "/MatchButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Key(Key::Back);  // the Android back key: from the stage list to the rule modes
    ASSERT_TRUE(RunUntil([&] { return Active(kModes); }, 2));
    EXPECT_FALSE(Active(kStages));
    Idle(0.6f);
    Key(Key::Escape);  // and from the rule modes to the main menu
    ASSERT_TRUE(RunUntil([&] { return Active(kMain); }, 2));
    EXPECT_FALSE(Active(kSingle));

    Press(std::string(kMain) + "/SettingsButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kSettings) && !Active(kMain); }, 2));
    Idle(0.6f);
    Key(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return Active(kMain); }, 2));
    EXPECT_FALSE(Active(kSettings));
}

TEST_F(MenuNavigation, AwayAndBackTheMenusSimplyGoOn) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    FrameStep step(*world->platform, S());
    for (bool hide : {true, false}) {
        hide ? step.SetHidden(true) : step.SetFocused(false);
        hide ? step.SetHidden(false) : step.SetFocused(true);
        EXPECT_FALSE(S().AnyPaused());
        Press(std::string(kMain) + "/SingleButton");
        ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
        Idle(0.6f);
        Key(Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return Active(kMain) && !Active(kSingle); }, 2));
        Idle(0.6f);
    }
}

TEST_F(MenuNavigation, AModePressIsKeptUntilTheNextOneEvenAcrossTheWayBack) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    auto& page = Comp<SingleMenuPageHandler>(kSingle);
    Press(std::string(kMain) + "/SingleButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
    Idle(0.6f);
    Press(std::string(kModes) + "/InvertButton");
    EXPECT_EQ(page.RetrieveMode(), 2) << "stored with the press, before any animation ends";
    EXPECT_EQ(Text(std::string(kStages) + "/ModeName"), "Invert");
    EXPECT_TRUE(Active(kModes)) << "the rule modes are still leaving";

    // Back from the stage list and from the rule modes to the main menu, then in again.
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes); }, 2));
    Idle(0.6f);
    Press("MenuHub/SingleMenu/TitleGroup/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMain); }, 2));
    Idle(0.6f);
    Press(std::string(kMain) + "/SingleButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
    EXPECT_EQ(page.RetrieveMode(), 2);
    EXPECT_EQ(Text(std::string(kStages) + "/ModeName"), "Invert");
    Idle(0.6f);
    Press(std::string(kModes) + "/MatchButton");
    EXPECT_EQ(page.RetrieveMode(), 3);
    EXPECT_EQ(Text(std::string(kStages) + "/ModeName"), "Match");
}

TEST_F(MenuNavigation, BackAfterTheListHasFadedOnAChoiceOnlyPlaysItsSound) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    ToStageList("NormalButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Press(Entry(1));
    // The list's fade ends before the title group has left: neither part of the page is
    // shown, and back (the key here) finds nothing to lead back from.
    ASSERT_TRUE(RunUntil([&] { return !Active(kStages); }, 1));
    ASSERT_FALSE(Active(kModes));
    ASSERT_TRUE(Active(kSingle));
    int backs = Count(Audio().backSound);
    Key(Key::Escape);
    EXPECT_EQ(Count(Audio().backSound), backs + 1);
    EXPECT_FALSE(Comp<SingleMenuPageHandler>(kSingle).bToMain);
    EXPECT_FALSE(Comp<StageMenuPageHandler>(kStages).bBacked) << "still the way into the game";
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame"); }, 1));
    EXPECT_FALSE(Active(kModes));
    EXPECT_FALSE(Active(kMain));
}

namespace {
// Writes "+Name" and "-Name" to a shared list as its page is shown and hidden.
struct PageRecorder : Component {
    std::vector<std::string>* order = nullptr;
    void Activated() override {
        if (order) order->push_back("+" + Object().Name());
    }
    void Deactivated() override {
        if (order) order->push_back("-" + Object().Name());
    }
};
}  // namespace

TEST_F(MenuNavigation, EachHandOverShowsTheNextPageBeforeHidingTheLast) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    std::vector<std::string> order;
    for (const char* page :
         {kMain, kSingle, kSettings, "MenuHub/AboutPage", "MenuHub/LivePlayPage"})
        Obj(page).Add<PageRecorder>().order = &order;
    auto handOver = [&](const std::string& button, const std::string& to) {
        order.clear();
        Press(button);
        EXPECT_TRUE(RunUntil([&] { return Active(to) && !order.empty(); }, 2)) << button;
        Idle(0.7f);
        return order;
    };
    using V = std::vector<std::string>;
    // The single-player menus lead back to the main menu directly, not through the hub.
    ToPage("SingleButton", kSingle);
    EXPECT_EQ(handOver("MenuHub/SingleMenu/TitleGroup/BackButton", kMain),
              (V{"+MainMenu", "-SingleMenu"}));
    ToPage("SettingsButton", kSettings);
    EXPECT_EQ(handOver(std::string(kSettings) + "/AboutButton", "MenuHub/AboutPage"),
              (V{"+AboutPage", "-SettingsMenu"}));
    EXPECT_EQ(handOver("MenuHub/AboutPage/BackButton", kSettings),
              (V{"+SettingsMenu", "-AboutPage"}));
    EXPECT_EQ(handOver(std::string(kSettings) + "/LivePlayButton", "MenuHub/LivePlayPage"),
              (V{"+LivePlayPage", "-SettingsMenu"}));
    EXPECT_EQ(handOver("MenuHub/LivePlayPage/BackButton", kSettings),
              (V{"+SettingsMenu", "-LivePlayPage"}));
    // Back to the main menu goes through the hub, which shows the main menu first.
    EXPECT_EQ(handOver(std::string(kSettings) + "/BackButton", kMain),
              (V{"+MainMenu", "-SettingsMenu"}));
}

// The automation shortcut to the main menu skips the warning and the intro, even on a first
// start, and leaves a menu that works as the tapped way there does.
TEST_F(MenuNavigation, TheMenuShortcutOpensAWorkingMainMenu) {
    start = "menu";
    Build();
    Idle();
    EXPECT_TRUE(Active(kMain));
    EXPECT_FALSE(Active("IntroPage"));
    EXPECT_FALSE(Active("WarningPage"));
    EXPECT_FALSE(Active(kMulti));
    ToStageList("NormalButton");
    EXPECT_TRUE(Active(kStages));
}
