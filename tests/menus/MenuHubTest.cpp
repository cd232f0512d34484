// The menu hub's page switching and the full-screen cover's single swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MainMenuPageHandler.h"
#include "menus/MaskController.h"
#include "menus/MenuPageHandler.h"
#include "platform/ImageElement.h"
#include "support/TestPlatform.h"

namespace {
// Counts the activations of the page it sits on, and writes them to a shared list ("+Main",
// "-Single") when given one.
struct PageProbe : Component {
    int activated = 0, deactivated = 0;
    // Left null by tests that need only the counts; probes sharing one list record their relative
    // order.
    std::vector<std::string>* order = nullptr;
    void Activated() override {
        ++activated;
        if (order) order->push_back("+" + Object().Name());
    }
    void Deactivated() override {
        ++deactivated;
        if (order) order->push_back("-" + Object().Name());
    }
};

struct HubFixture : ::testing::Test {
    TestWorld world;
    SceneObject* hubObj = nullptr;
    MenuPageHandler* hub = nullptr;
    // The four menu pages are children of the hub and vanish with it. The three game pages are its
    // siblings, so they can be shown while the hub is off.
    SceneObject *mainMenu, *single, *multi, *settings, *game, *versus, *ta;

    void SetUp() override {
        hubObj = &world.Root().AddChild("Hub");
        hub = &hubObj->Add<MenuPageHandler>();
        // Main is the only menu page that starts active, which is the state the tests take as
        // their beginning.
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
        // Start runs last, after every page pointer has been set.
        world.scene->Start();
    }
    // Reads each page's own flag, not whether it is visible, so the answer still means something
    // while the hub is hidden. Two active pages would give "Main+Single" and none an empty string,
    // so comparing with one name also proves the others are off.
    std::string Shown() const {
        std::string s;
        for (auto* p : {mainMenu, single, multi, settings})
            if (p->ActiveSelf()) s += (s.empty() ? "" : "+") + p->Name();
        return s;
    }
};
}  // namespace

// Each call starts from the page the previous one left, so the operations are also tried from
// pages other than Main.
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

// Each page's own activation step runs at the moment the hub turns it on or off, so the
// order of the steps inside an operation is what the pages see.
struct HubOrderCase {
    const char* name;
    // Null when the operation starts from the main menu itself.
    void (*setUp)(HubFixture&);  // from the main menu shown
    // The lambdas in the table capture nothing and so convert to plain function pointers; the hub
    // has to come in as an argument.
    void (*operation)(MenuPageHandler&);
    std::vector<std::string> order;
};
// Failure messages name the case, not its bytes.
void PrintTo(const HubOrderCase& c, std::ostream* os) { *os << c.name; }

const HubOrderCase kHubOrders[] = {
    {"SingleActivate",
     nullptr,
     [](MenuPageHandler& h) { h.SingleActivate(); },
     {"-Main", "+Single"}},
    {"MultiActivate", nullptr, [](MenuPageHandler& h) { h.MultiActivate(); }, {"-Main", "+Multi"}},
    {"SettingsActivate",
     nullptr,
     [](MenuPageHandler& h) { h.SettingsActivate(); },
     {"-Main", "+Settings"}},
    {"MainActivate",
     [](HubFixture& f) { f.hub->SettingsActivate(); },
     [](MenuPageHandler& h) { h.MainActivate(); },
     {"+Main", "-Settings"}},
    {"ToSingleGamePage",
     [](HubFixture& f) { f.hub->SingleActivate(); },
     // The hub's own hook hides its page (the main menu stays, unseen) before anything else
     // below the hub hears that it went.
     [](MenuPageHandler& h) { h.ToSingleGamePage(); },
     {"-Single", "-Hub", "+SingleGame"}},
    {"ExitGamePage",
     [](HubFixture& f) {
         // Going through the real entry leaves the hub hidden with Main as its page. That is why
         // "+Hub" is followed by "+Main" before the switch to Single.
         f.hub->SingleActivate();
         f.hub->ToSingleGamePage();
     },
     [](MenuPageHandler& h) { h.ExitGamePage(); },
     {"+Hub", "+Main", "-Main", "+Single", "-SingleGame"}},
    {"ExitTimeAttackPage",
     [](HubFixture& f) {
         // The state of a running time attack game is set by hand, with the hub off and the game
         // page on.
         f.hubObj->SetActive(false);
         f.ta->SetActive(true);
     },
     [](MenuPageHandler& h) { h.ExitTimeAttackPage(); },
     {"+Hub", "+Main", "-Main", "+Multi", "-TimeAttackGame"}},
};

class HubOrder : public HubFixture, public ::testing::WithParamInterface<HubOrderCase> {};

TEST_P(HubOrder, PagesAreTurnedOnAndOffInTheOperationsOrder) {
    const HubOrderCase& c = GetParam();
    std::vector<std::string> order;
    // One list is shared by all eight objects, so the entries form a single sequence across pages.
    for (SceneObject* o : {hubObj, mainMenu, single, multi, settings, game, versus, ta})
        o->Add<PageProbe>().order = &order;
    if (c.setUp) c.setUp(*this);
    // Drops whatever was recorded while the probes were added and the case was set up; only the
    // operation's own steps are compared.
    order.clear();
    c.operation(*hub);
    EXPECT_EQ(order, c.order);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Operations, HubOrder, ::testing::ValuesIn(kHubOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubFixture, EnteringAGameReturnsTheHubToItsMainMenu) {
    hub->SingleActivate();
    hub->ToSingleGamePage();
    EXPECT_FALSE(hubObj->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
    EXPECT_EQ(Shown(), "Main") << "hiding the hub leaves the main menu as its page";
    hub->ExitGamePage();
    EXPECT_TRUE(hubObj->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    // Leaving the game leads to the Single page, although the hub had fallen back to Main while
    // hidden.
    EXPECT_EQ(Shown(), "Single");
}

// With the hub already active there is no hub activation to go through: the page changes from Main
// to Single and the game page goes off.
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

// The hub is switched off directly, not through one of its operations, so the return to Main must
// come from its deactivation.
TEST_F(HubFixture, HidingTheHubFromOutsideLeavesTheMainMenu) {
    hub->SettingsActivate();
    hubObj->SetActive(false);
    versus->SetActive(true);
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(HubFixture, TheMainMenusEventOpensThePagePressedAndNothingForOtherValues) {
    auto& menu = mainMenu->Add<MainMenuPageHandler>();
    // 0, 4 and -1 open nothing, so Main stays.
    const std::pair<int, const char*> cases[] = {{0, "Main"},     {1, "Single"}, {2, "Multi"},
                                                 {3, "Settings"}, {4, "Main"},   {-1, "Main"}};
    for (auto [value, page] : cases) {
        // Resets the page for each case; otherwise a value that does nothing would show the page
        // opened by the case before it.
        hub->MainActivate();
        menu.buttonPressedValue = value;
        // Called directly, so no animation has to play.
        menu.FinishDisablingAnim();
        EXPECT_EQ(Shown(), page) << "buttonPressedValue " << value;
    }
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
        // The mask starts inactive; the transition calls switch it on, and it switches itself off
        // at the end.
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
    // The fill origin is 1 while the mask covers the screen and 0 while it recedes, which the
    // checks before and after the loop pin down.
    mask->FromIntroToMenu();
    EXPECT_TRUE(maskObj->ActiveSelf());
    EXPECT_EQ(img->fillOrigin, 1);
    int frames = 0;
    // The swap falls in the frame that takes lerpVal past 1. The intro is checked before each
    // frame, so it must last through every earlier one. The limit of 200 stops a transition that
    // never advances.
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
    // 0.343 s is about 20.6 frames, so 21 whole ones. The receding half is counted separately and
    // should take as long.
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
    // Puts the pages in the state that follows the intro without running a transition.
    intro->SetActive(false);
    menu->SetActive(true);
    mask->FromMenuToGame();
    // Five frames are well short of the roughly 21 needed to cover the screen, so no page has
    // changed yet.
    world.Frames(5);
    mask->FromGameToMenu();  // before the first swap
    EXPECT_EQ(mask->lerpVal, 0);
    EXPECT_TRUE(mask->bClosing);
    // Both halves take about 42 frames, so 60 are enough to finish.
    world.Frames(60);
    EXPECT_FALSE(maskObj->ActiveSelf());
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    // The replaced pair's swap never ran: the game page was not shown even for a moment.
    EXPECT_EQ(gameProbe->activated, 0);
}

TEST_F(MaskFixture, ACallAfterTheSwapLeavesBothSwapsStanding) {
    mask->FromIntroToMenu();
    while (mask->bClosing) world.Frames(1);  // swapped: the menus are in
    ASSERT_TRUE(menu->ActiveSelf());
    // Three frames into the receding half, with the mask still partly over the screen.
    world.Frames(3);
    mask->FromMenuToGame();
    EXPECT_EQ(mask->lerpVal, 0);
    EXPECT_TRUE(mask->bClosing);
    EXPECT_EQ(img->fillOrigin, 1) << "covering again from the first edge";
    EXPECT_TRUE(menu->ActiveSelf()) << "nothing changes until the screen is covered again";
    world.Frames(60);
    EXPECT_FALSE(maskObj->ActiveSelf());
    // The intro stays off from the first swap, while the second exchanges only the menu and the
    // game.
    EXPECT_FALSE(intro->ActiveSelf());
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
    // One activation each: the restart neither repeats the first swap nor doubles the second.
    EXPECT_EQ(menuProbe->activated, 1);
    EXPECT_EQ(gameProbe->activated, 1);
}

TEST_F(MaskFixture, ALongFrameCoversAndSwapsInOneStep) {
    mask->FromIntroToMenu();
    // A frame of zero length makes no progress, so the intro is still shown.
    world.Frames(1, 0.0f);
    EXPECT_TRUE(intro->ActiveSelf());
    // One very long frame: lerpVal jumps past 1 at once.
    world.Frames(1, 2.0f);
    // The swap happens in the same frame that passes 1, even though no partly covered frame came
    // before it.
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(intro->ActiveSelf());
}
