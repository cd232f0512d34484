#include "scene/GamePageParts.h"
#include "scene/MenuPages.h"

#include <functional>

#include "look/Palette.h"
#include "menus/AboutPageHandler.h"
#include "menus/BackKeyRouter.h"
#include "menus/IntroPageHandler.h"
#include "menus/MaskController.h"
#include "menus/MenuPageHandler.h"
#include "menus/MultiMenuPageHandler.h"
#include "menus/SettingsMenuPageHandler.h"
#include "menus/SingleMenuPageHandler.h"
#include "menus/TouchMouseCodeController.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/BackgroundPage.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/SceneRefs.h"
#include "sound/PlayLivePageHandler.h"

namespace {
// Two whole hands in the corners behind the menu pages, leaning in: a red palm at the top
// right, a blue two-finger hand at the bottom left. They sit wholly inside the screen, in
// corners that no page uses at any screen shape; the single-player menus, whose stage list
// needs the room, hide them.
SceneObject& BuildMenuDecor(SceneObject& hub) {
    using namespace menu_ui;
    constexpr Vec2 kSize{180, 180};
    constexpr float kInset = 120;  // from each edge to the hand's centre
    constexpr float kLean = -10;   // degrees, counter-clockwise
    SceneObject& decor = Fill(hub, "Decor");
    SceneObject& top = Place(decor, "TopHand", {1, 1}, {-kInset, -kInset}, kSize);
    top.Rect().rotation = kLean;
    Image(top, Pic(hub, "deco_red_paper")).preserveAspect = true;
    SceneObject& bottom = Place(decor, "BottomHand", {0, 0}, {kInset, kInset}, kSize);
    bottom.Rect().rotation = kLean;
    Image(bottom, Pic(hub, "deco_blue_scissors")).preserveAspect = true;
    return decor;
}

// Every button named "BackButton" below an object, in drawing order reversed (topmost first).
void CollectBackButtons(SceneObject& o, std::vector<ButtonElement*>& out) {
    for (auto it = o.Children().rbegin(); it != o.Children().rend(); ++it) {
        CollectBackButtons(**it, out);
        if ((*it)->Name() == "BackButton")
            if (auto* b = (*it)->Get<ButtonElement>()) out.push_back(b);
    }
}
}  // namespace

MenuPages BuildMenuPages(SceneObject& root, SceneRefs& refs) {
    using namespace menu_ui;
    MenuPages pages;
    Material* pattern = BackgroundPattern(refs.background);

    // Services without a look of their own.
    SceneObject& tracker = root.AddChild("DragTracker");
    pages.tracker = &tracker.Add<TouchMouseCodeController>();
    pages.tracker->canvasRect = &root.Rect();
    // The tracker's diagnostic readout of the last point, kept hidden in the game.
    SceneObject& readout = Place(tracker, "Debug", {0, 1}, {200, -40}, {400, 60}, false);
    pages.tracker->debugText = &Label(readout, "", 30, palette::white);
    pages.backKeys = &root.AddChild("BackKeys").Add<BackKeyRouter>();

    // The hub and its pages; it is shown by the intro's cover.
    SceneObject& hub = Fill(root, "MenuHub", false);
    pages.hubObj = &hub;
    pages.hub = &hub.Add<MenuPageHandler>();
    // Every menu page lies inside the safe area; the background behind them reaches the edges.
    game_parts::KeepInSafeArea(hub);
    SceneObject& decor = BuildMenuDecor(hub);
    BuildMainMenu(hub, pages);
    BuildSingleMenu(hub, pages, pattern);
    pages.singleMenu->animationSmoother = &decor;
    BuildMultiMenu(hub, pages);
    BuildSettingsPage(hub, pages);
    BuildAboutPage(hub, pages);
    BuildLivePlayPage(hub, pages, pattern);
    pages.hub->mainMenuObj = pages.mainMenuObj;
    pages.hub->singleMenuObj = pages.singleMenuObj;
    pages.hub->multiMenuObj = pages.multiMenuObj;
    pages.hub->settingsMenuObj = pages.settingsObj;
    pages.settings->aboutPage = &pages.about->Object();
    pages.settings->livPage = &pages.livePlay->Object();

    // Over the game pages.
    BuildTutorialOverlay(root, pages);
    BuildIntroPage(root, pages);
    BuildWarningPage(root, pages);
    BuildCover(root, pages);

    refs.menuHub = &hub;
    refs.singleMenu = pages.singleMenu;
    refs.mask = pages.cover;
    return pages;
}

void WireMenuPages(MenuPages& pages, SceneRefs& refs) {
    pages.hub->singleGamePageObj = refs.singleGamePage;
    pages.hub->versusGamePageObj = refs.versusGamePage;
    pages.hub->timeAttackGamePageObj = refs.taGamePage;
    pages.cover->gamePage = refs.singleGamePage;
    // The multiplayer menu opens the versus and time-attack pages itself.
    pages.multiMenu->versusPageObj = refs.versusGamePage;
    pages.multiMenu->timeattackObj = refs.taGamePage;

    // The back key: the tutorial overlay lies over the game pages, which lie under the menus.
    BackKeyRouter& keys = *pages.backKeys;
    keys.blockers.push_back(pages.coverObj);
    keys.home = pages.mainMenuObj;
    std::vector<ButtonElement*> found;
    CollectBackButtons(*pages.tutorialObj, found);
    CollectBackButtons(*pages.hubObj, found);
    for (SceneObject* game : {refs.singleGamePage, refs.versusGamePage, refs.taGamePage})
        if (game) CollectBackButtons(*game, found);
    for (ButtonElement* b : found) keys.Add(b);
}

void SkipOpening(MenuPages& pages) {
    pages.warningObj->SetActive(false);
    pages.introObj->SetActive(false);
    pages.tutorialObj->SetActive(true);  // registers itself and hides when created
}
