// The way through the menus on the real scene: main menu, rule mode, stage list, the game
// and back by the end panel's buttons; the tutorial of the first game; the back key.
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

    // The back button: the single-player menus, on the rule modes again.
    LoseTheGame();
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

TEST_F(MenuNavigation, TheMultiplayerButtonShowsThePageWithItsBackButton) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    Press(std::string(kMain) + "/MultiButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/MultiMenu"); }, 1));
    EXPECT_FALSE(Active(kMain));
    Press("MenuHub/MultiMenu/BackButton");
    EXPECT_TRUE(Active(kMain));
    EXPECT_FALSE(Active("MenuHub/MultiMenu"));
    EXPECT_EQ(Count(Audio().backSound), 1);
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
