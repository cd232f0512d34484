#include "scene/GameScene.h"

#include <cstdio>

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/BackgroundPage.h"
#include "scene/SceneRefs.h"
#include "screen/CameraOrthographic.h"
// The single-player game, its sound and the message banner.
#include "core/GameManager.h"
#include "menus/BackKeyRouter.h"
#include "menus/MenuPageHandler.h"
#include "menus/MultiMenuPageHandler.h"
#include "menus/SingleMenuPageHandler.h"
#include "scene/AdVideoPage.h"
#include "scene/AudioObjects.h"
#include "scene/MenuPages.h"
#include "scene/MessageBanner.h"
#include "scene/PauseOverlay.h"
#include "scene/SinglePlayerPage.h"
#include "scene/SinglePlayerPageServices.h"
#include "scene/TimeAttackPage.h"
#include "scene/VersusPage.h"
#include "single/AdManager.h"
#include "single/EndGameMenuController.h"
#include "single/GamePlayManager.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"

bool ParseStartShortcut(const std::string& start, StartShortcut& out, std::string& error) {
    char tail = 0;
    int mode = 0, stage = -1;
    if (start == "multi") {
        out = {StartShortcut::Page::Multi, 0, 0};
        return true;
    }
    if (start.rfind("versus:", 0) == 0) {
        if (std::sscanf(start.c_str(), "versus:%d%c", &mode, &tail) != 1 || mode < 1 || mode > 3) {
            error = "option --start: expected versus:MODE with MODE 1 to 3: " + start;
            return false;
        }
        out = {StartShortcut::Page::Versus, mode, 0};
        return true;
    }
    if (std::sscanf(start.c_str(), "single:%d:%d%c", &mode, &stage, &tail) != 2 || mode < 1 ||
        mode > 3 || stage < 0 || stage > 10) {
        error =
            "option --start: expected single:MODE:STAGE (MODE 1 to 3, STAGE 0 to 10), "
            "versus:MODE or multi: " +
            start;
        return false;
    }
    out = {StartShortcut::Page::Single, mode, stage};
    return true;
}

bool BuildGameScene(Scene& scene, const SceneConfig& config, std::string& error) {
    SceneObject& root = scene.Root();
    SceneRefs refs;

    // Objects that live for the whole run come first, so they are created (and their
    // singletons set) before any page.
    SceneObject& camObj = root.AddChild("Camera");
    camObj.Rect().depth = -10;
    auto& cam = camObj.Add<Camera>();
    cam.orthographicSize = 5.68f;
    auto& fit = camObj.Add<CameraOrthographic>();
    fit.orientation = CameraOrthographic::PORTRAIT;
    // The save record first: the sound switches and every page read it.
    if (!refs.gameManager) refs.gameManager = &root.AddChild("GameManager").Add<GameManager>();
    refs.audio = &BuildAudioObjects(root);
    AdObjects ads;
    if (!BuildAdObjects(root, config.ads, ads)) {
        error = "option --ads: expected ready, none, skip or fail: " + config.ads;
        return false;
    }
    refs.ads = ads.manager;

    // Pages, bottom to top in drawing order.
    refs.background = &BuildBackgroundPage(root);
    SinglePlayerPage single = BuildSinglePlayerPage(root);
    VersusPage versus = BuildVersusPage(root);
    refs.versusGamePage = versus.page;
    refs.taGamePage = &BuildTimeAttackPage(root);
    refs.singleGamePage = single.page;
    refs.singleEngine = single.engine;
    refs.singleEndPanel = single.endPanel;
    // The menus and the opening, over the game pages.
    MenuPages menus = BuildMenuPages(root, refs);

    // Above every page: the rewarded video, the message banner.
    AdVideoPlayer& video = BuildAdVideoPage(root, *ads.service);
    refs.banner = &BuildMessageBanner(root);

    // Cross-page wiring, once every page exists.
    refs.singleEngine->singlePageHandler = refs.singleMenu;
    refs.gameManager->singleGamePage = refs.singleEngine;
    refs.gameManager->versusGamePage = versus.engine;
    versus.engine->multiMenu = menus.multiMenu;
    versus.endPanel->menuPage = menus.hub;
    refs.ads->endMenu = refs.singleEndPanel;
    refs.singleEndPanel->mask = refs.mask;
    if (refs.menuHub) refs.singleEndPanel->menuHandler = refs.menuHub->Get<MenuPageHandler>();
    WireMenuPages(menus, refs);
    // The video covers every page, the end panel and its back button included: the back key
    // must not leave the game behind it while the player is watching for a retry.
    if (menus.backKeys) menus.backKeys->blockers.push_back(&video.Object());
    // Leaving a paused single-player game: back to the single-player menus, nothing saved.
    if (refs.menuHub) {
        MenuPageHandler* hub = refs.menuHub->Get<MenuPageHandler>();
        GamePlayManager* engine = refs.singleEngine;
        single.pause->leave = [hub, engine] {
            engine->AbandonGame();
            hub->ExitGamePage();
        };
    }
    if (menus.backKeys) RouteBackKey(*menus.backKeys, *single.pause);

    SceneObject* opened = nullptr;
    if (!config.start.empty()) {
        StartShortcut shortcut;
        if (!ParseStartShortcut(config.start, shortcut, error)) return false;
        switch (shortcut.page) {
            case StartShortcut::Page::Single:
                // The rule mode (1 to 3) and the stage (0 to 10), as the menus hand them over.
                refs.singleMenu->modeType = shortcut.mode;
                refs.singleMenu->SetStagerNumber(shortcut.stage);
                opened = refs.singleGamePage;
                break;
            case StartShortcut::Page::Versus:
                menus.multiMenu->ChooseForShortcut(1, shortcut.mode);
                opened = refs.versusGamePage;
                break;
            case StartShortcut::Page::Multi:
                break;
        }
        // A game page opens with the hub hidden; the multiplayer menu opens inside it.
        if (opened) refs.menuHub->SetActive(false);
        SkipOpening(menus);
    }
    scene.Start();
    // Opened once everything else is in place, as the menus would open it: the tutorial
    // overlay and the other singletons exist by then.
    if (opened) opened->SetActive(true);
    if (!config.start.empty() && !opened) {
        refs.menuHub->SetActive(true);
        menus.hub->MultiActivate();
    }
    return true;
}
