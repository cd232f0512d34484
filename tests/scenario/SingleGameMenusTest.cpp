// The single-player game page with the menus around it: the first game waits for its
// tutorial, and the end panel leads back to the single-player menus or the main menu.
#include "menus/MenuPageHandler.h"
#include "menus/TutorialManager.h"
#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "scenario/SingleGameFixture.h"

namespace {
// Adds what the menu tests share. Shown looks at the whole hierarchy, so an object under an
// inactive parent counts as hidden. GameOver loses by not picking, then waits until the panel has
// finished coming in, because its close action has no effect before that. A failed ASSERT in
// GameOver returns from the helper but does not stop the calling test.
class SingleGameMenus : public SingleGame {
  protected:
    bool Shown(const std::string& path) { return Obj(path).ActiveInHierarchy(); }
    void GameOver() {
        for (int i = 0; i < 4; ++i) PlayRound(false, false);
        ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
        Seconds(0.5f);
    }
};
}  // namespace

TEST_F(SingleGameMenus, TheFirstGameWaitsForItsTutorialAndClosingItStartsTheGame) {
    Open(1, 2, "ready", /*tutorialSeen=*/false);
    ASSERT_NE(TutorialManager::manager, nullptr);
    // As long as the other tests allow for the whole start sequence, so a game wrongly started
    // behind the tutorial would have left NOTREADY by now.
    Seconds(3);
    EXPECT_TRUE(Shown("TutorialOverlay"));
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::NOTREADY) << "no game behind the tutorial yet";
    EXPECT_FLOAT_EQ(AudioManager::manager->BgmTargetVolume(), 0.4f) << "music down all the same";
    // Behind the tutorial the portrait already shows stage 2's opponent, not a random one.
    auto* portrait = Obj("SingleGame/TopBand/Portrait").Get<ImageElement>();
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(portrait->picture, nullptr);
    EXPECT_EQ(portrait->picture->Name(), "opponent_lady_usual");
    Tap("TutorialOverlay/Card/BackButton");
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::GETTINGREADY; }, 3));
    EXPECT_TRUE(Save().bSingleTutorialShown);
    // Checked in the saved file as well as in the save held by the running game, so that the next
    // run does not show the tutorial again.
    EXPECT_TRUE(SavedFile().bSingleTutorialShown);
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    PlayRound(true);
    EXPECT_EQ(engine->Score(), 1);
}

TEST_F(SingleGameMenus, AClearedStageReturnsToTheSinglePlayerMenus) {
    Open(1, 1);
    for (int i = 0; i < 10; ++i) PlayRound(true);
    ASSERT_TRUE(PanelOpen());
    // Nothing is tapped here: after a cleared stage the panel leaves by itself.
    ASSERT_TRUE(RunUntil([&] { return !Shown("SingleGame"); }, 5));
    EXPECT_TRUE(Shown("MenuHub"));
    EXPECT_TRUE(MenuPageHandler::handler->singleMenuObj->ActiveInHierarchy());
    // Asks for the panel's own flag, because with the page hidden Shown would be false even for a
    // panel left open.
    EXPECT_FALSE(Obj("SingleGame/EndPanel").ActiveSelf()) << "leaving closes the panel";
    EXPECT_FLOAT_EQ(AudioManager::manager->BgmTargetVolume(), 1) << "music back up";
}

TEST_F(SingleGameMenus, BackLeadsToTheSinglePlayerMenusAndCloseToTheMainMenu) {
    Open(2, 5);
    GameOver();
    Tap("SingleGame/EndPanel/Card/Retry/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Shown("SingleGame"); }, 2));
    EXPECT_TRUE(MenuPageHandler::handler->singleMenuObj->ActiveInHierarchy());
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::OVER);

    // The first half has left the page, so the second way out needs a new scene. The data
    // directory stays the same, so the save Open wrote still marks the tutorial as seen. Reopen
    // also renews the engine pointer, which belonged to the old scene.
    Reopen(2, 5);
    GameOver();
    Tap("SingleGame/EndPanel/Card/Retry/CloseButton");
    // Checked straight after the tap, while the page is still to be hidden; the wait below then
    // covers the switch to the main menu.
    EXPECT_TRUE(Shown("Cover")) << "behind the full-screen cover";
    ASSERT_TRUE(RunUntil([&] { return !Shown("SingleGame"); }, 2));
    EXPECT_TRUE(Shown("MenuHub"));
    EXPECT_TRUE(MenuPageHandler::handler->mainMenuObj->ActiveInHierarchy());
    EXPECT_FALSE(Obj("SingleGame/EndPanel").ActiveSelf());
}

TEST_F(SingleGameMenus, AGamePlaysTheModeAndStageItIsOpenedWithAndKeepsItsModeWhenNoneIsGiven) {
    Open(2, 4);
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    EXPECT_EQ(engine->Mode(), GPM::GAMEMODE::INVERTED);
    // The order of the cases matters. The second gives no mode and must keep MATCH from the first;
    // if the game fell back on the menus' mode 2 it would be INVERTED and fail. Stage 0 is shown
    // as Endless, other stages by number.
    struct Case {
        GameSetup setup;
        GPM::GAMEMODE mode;
        const char* modeText;
        const char* stageText;
    } cases[] = {
        {{RuleMode::MATCH, 0}, GPM::GAMEMODE::MATCH, "Match", "Endless"},
        {{std::nullopt, 7}, GPM::GAMEMODE::MATCH, "Match", "Stage 7"},
        {{RuleMode::NORMAL, 10}, GPM::GAMEMODE::NORMAL, "Normal", "Stage 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageText);
        // The page is left and opened again with a new setup; the menus still hold 2 and 4.
        Obj("SingleGame").SetActive(false);
        // Set while the page is inactive, so that the activation on the next line starts the game
        // with the new setup.
        engine->SetUp(c.setup);
        Obj("SingleGame").SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
        EXPECT_EQ(engine->Mode(), c.mode);
        EXPECT_EQ(engine->getStageNum(), c.setup.stage);
        EXPECT_EQ(Text("SingleGame/TopBand/ModeText"), c.modeText);
        EXPECT_EQ(Text("SingleGame/TopBand/StageText"), c.stageText);
    }
}
