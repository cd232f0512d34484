// The menu hub's page switching and the full-screen cover's single swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MaskController.h"
#include "menus/MenuPageHandler.h"
#include "platform/ImageElement.h"
#include "support/TestPlatform.h"

namespace {
// Counts the activations of the page it sits on.
struct PageProbe : Component {
    int activated = 0, deactivated = 0;
    void Activated() override { ++activated; }
    void Deactivated() override { ++deactivated; }
};

struct HubFixture : ::testing::Test {
    TestWorld world;
    SceneObject* hubObj = nullptr;
    MenuPageHandler* hub = nullptr;
    SceneObject *mainMenu, *single, *multi, *settings, *game, *versus, *ta;

    void SetUp() override {
        hubObj = &world.Root().AddChild("Hub");
        hub = &hubObj->Add<MenuPageHandler>();
        mainMenu = &hubObj->AddChild("Main");
        single = &hubObj->AddChild("Single", false);
        multi = &hubObj->AddChild("Multi", false);
        settings = &hubObj->AddChild("Settings", false);
        game = &world.Root().AddChild("SingleGame", false);
        versus = &world.Root().AddChild("VersusGame", false);
        ta = &world.Root().AddChild("TimeAttackGame", false);
        hub->mainMenuObj = mainMenu;
        hub->singleMenuObj = single;
        hub->multiMenuObj = multi;
        hub->settingsMenuObj = settings;
        hub->singleGamePageObj = game;
        hub->versusGamePageObj = versus;
        hub->timeAttackGamePageObj = ta;
        world.scene->Start();
    }
    std::string Shown() const {
        std::string s;
        for (auto* p : {mainMenu, single, multi, settings})
            if (p->ActiveSelf()) s += (s.empty() ? "" : "+") + p->Name();
        return s;
    }
};
}  // namespace

TEST_F(HubFixture, EachOperationLeavesExactlyOneMenuPage) {
    EXPECT_EQ(MenuPageHandler::handler, hub);
    hub->SingleActivate();
    EXPECT_EQ(Shown(), "Single");
    hub->MultiActivate();
    EXPECT_EQ(Shown(), "Multi");
    hub->SettingsActivate();
    EXPECT_EQ(Shown(), "Settings");
    hub->MainActivate();
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(HubFixture, EnteringAGameReturnsTheHubToItsMainMenu) {
    hub->SingleActivate();
    hub->ToSingleGamePage();
    EXPECT_FALSE(hubObj->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
    EXPECT_EQ(Shown(), "Main") << "hiding the hub leaves the main menu as its page";
    hub->ExitGamePage();
    EXPECT_TRUE(hubObj->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_EQ(Shown(), "Single");
}

TEST_F(HubFixture, ExitGamePageWhileTheHubIsShownOnlySwitchesPages) {
    game->SetActive(true);
    hub->ExitGamePage();
    EXPECT_TRUE(hubObj->ActiveSelf());
    EXPECT_EQ(Shown(), "Single");
    EXPECT_FALSE(game->ActiveSelf());
}

TEST_F(HubFixture, ExitTimeAttackPageShowsTheMultiplayerMenu) {
    hubObj->SetActive(false);
    ta->SetActive(true);
    hub->ExitTimeAttackPage();
    EXPECT_TRUE(hubObj->ActiveSelf());
    EXPECT_EQ(Shown(), "Multi");
    EXPECT_FALSE(ta->ActiveSelf());
}

TEST_F(HubFixture, HidingTheHubFromOutsideLeavesTheMainMenu) {
    hub->SettingsActivate();
    hubObj->SetActive(false);
    versus->SetActive(true);
    EXPECT_EQ(Shown(), "Main");
}

namespace {
struct MaskFixture : ::testing::Test {
    TestWorld world;
    SceneObject *intro, *menu, *game, *maskObj;
    MaskController* mask;
    ImageElement* img;
    PageProbe *menuProbe, *gameProbe;

    void SetUp() override {
        intro = &world.Root().AddChild("Intro");
        menu = &world.Root().AddChild("Menu", false);
        menuProbe = &menu->Add<PageProbe>();
        game = &world.Root().AddChild("Game", false);
        gameProbe = &game->Add<PageProbe>();
        maskObj = &world.Root().AddChild("Mask", false);
        img = &maskObj->Add<ImageElement>();
        img->fillMethod = ImageElement::FillMethod::Horizontal;
        mask = &maskObj->Add<MaskController>();
        mask->introPage = intro;
        mask->menuPage = menu;
        mask->gamePage = game;
        world.scene->Start();
    }
};
}  // namespace

TEST_F(MaskFixture, SwapsOnceOnTheFirstCoveredFrameThenRecedes) {
    mask->FromIntroToMenu();
    EXPECT_TRUE(maskObj->ActiveSelf());
    EXPECT_EQ(img->fillOrigin, 1);
    int frames = 0;
    while (mask->lerpVal <= 1 && frames < 200) {
        EXPECT_TRUE(intro->ActiveSelf()) << "no swap before the screen is covered";
        world.Frames(1);
        ++frames;
    }
    EXPECT_EQ(img->FillAmount(), 1.0f) << "the swap frame is fully covered";
    EXPECT_FALSE(intro->ActiveSelf());
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_EQ(img->fillOrigin, 0);
    EXPECT_FALSE(mask->bClosing);
    // ln(11)/7 ~ 0.343 s per half at 60 frames per second.
    EXPECT_NEAR(frames, 21, 2);
    int rest = 0;
    while (maskObj->ActiveSelf() && rest < 200) {
        world.Frames(1);
        ++rest;
    }
    EXPECT_NEAR(rest, 21, 2);
    EXPECT_FALSE(mask->bActivate);
    EXPECT_EQ(menuProbe->activated, 1) << "the pages are swapped once";
}

TEST_F(MaskFixture, ACallDuringATransitionRestartsWithTheNewPair) {
    intro->SetActive(false);
    menu->SetActive(true);
    mask->FromMenuToGame();
    world.Frames(5);
    mask->FromGameToMenu();  // before the first swap
    EXPECT_EQ(mask->lerpVal, 0);
    EXPECT_TRUE(mask->bClosing);
    world.Frames(60);
    EXPECT_FALSE(maskObj->ActiveSelf());
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_EQ(gameProbe->activated, 0);
}

TEST_F(MaskFixture, ALongFrameCoversAndSwapsInOneStep) {
    mask->FromIntroToMenu();
    world.Frames(1, 0.0f);
    EXPECT_TRUE(intro->ActiveSelf());
    // One very long frame: lerpVal jumps past 1 at once.
    world.Frames(1, 2.0f);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(intro->ActiveSelf());
}
