#include "scene/GameScene.h"

#include <string_view>
#include <vector>

#include "platform/Camera.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"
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
#include "timeattack/TimeAttackGameManager.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"

bool ParseStartShortcut(const std::string& start, StartShortcut& out, std::string& error) {
    // NAME, then whole numbers each in its range, separated by ":".
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        size_t colon = start.find(':', from);
        parts.push_back(std::string_view(start).substr(from, colon - from));
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    auto number = [&](size_t i, int min, int max, int& v) {
        long long n = 0;
        if (!ParseWholeNumber(parts[i], min, max, n)) return false;
        v = static_cast<int>(n);
        return true;
    };
    int mode = 0, stage = 0;
    if (parts.size() == 1 && parts[0] == "multi") {
        out = {StartShortcut::Page::Multi, 0, 0};
        return true;
    }
    if (parts.size() == 1 && parts[0] == "menu") {
        out = {StartShortcut::Page::Menu, 0, 0};
        return true;
    }
    if (parts.size() == 2 && parts[0] == "versus" && number(1, 1, 3, mode)) {
        out = {StartShortcut::Page::Versus, mode, 0};
        return true;
    }
    if (parts.size() == 2 && parts[0] == "timeattack" && number(1, 1, 3, mode)) {
        out = {StartShortcut::Page::TimeAttack, mode, 0};
        return true;
    }
    if (parts.size() == 3 && parts[0] == "single" && number(1, 1, 3, mode) &&
        number(2, 0, 10, stage)) {
        out = {StartShortcut::Page::Single, mode, stage};
        return true;
    }
    error =
        "option --start: expected single:MODE:STAGE (MODE 1 to 3, STAGE 0 to 10), "
        "versus:MODE, timeattack:MODE (MODE 1 to 3), multi or menu: " +
        start;
    return false;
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
    refs.gameManager = &root.AddChild("GameManager").Add<GameManager>();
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
    TimeAttackPage timeAttack = BuildTimeAttackPage(root, BackgroundPattern(refs.background));
    refs.taGamePage = timeAttack.page;
    refs.singleGamePage = single.page;
    refs.singleEngine = single.engine;
    refs.singleEndPanel = single.endPanel;
    // The menus and the opening, over the game pages.
    MenuPages menus = BuildMenuPages(root, refs);

    // Above every page: the rewarded video, the message banner.
    AdVideoPlayer& video = BuildAdVideoPage(root, *ads.service);
    refs.banner = &BuildMessageBanner(root);

    // Cross-page wiring, once every page exists.
    refs.singleMenu->setUpGame = [engine = refs.singleEngine](const GameSetup& s) {
        engine->SetUp(s);
    };
    refs.gameManager->singleGamePage = refs.singleEngine;
    refs.gameManager->versusGamePage = versus.engine;
    menus.multiMenu->setUpVersus = [engine = versus.engine](const GameSetup& s) {
        engine->SetUp(s);
    };
    versus.endPanel->menuPage = menus.hub;
    refs.gameManager->taGamePage = timeAttack.engine;
    // One confetti manager for the whole run; each end panel draws its own emitters.
    auto& confetti = root.AddChild("Confetti").Add<ParticleSystemManager>();
    confetti.partBot = single.confetti.bot;
    confetti.partTop = single.confetti.top;
    confetti.panelEmitters.push_back(timeAttack.confetti);
    menus.multiMenu->setUpTimeAttack = [engine = timeAttack.engine](const GameSetup& s) {
        engine->SetUp(s);
    };
    timeAttack.engine->menuHub = menus.hub;
    refs.singleEndPanel->mask = refs.mask;
    refs.singleEndPanel->menuHandler = menus.hub;
    WireMenuPages(menus, refs);
    // The video covers every page, the end panel and its back button included: the back key
    // must not leave the game behind it while the player is watching for a retry.
    menus.backKeys->blockers.push_back(&video.Object());
    // Leaving a paused single-player game: back to the single-player menus, nothing saved.
    single.pause->leave = [hub = menus.hub, engine = refs.singleEngine] {
        engine->AbandonGame();
        hub->ExitGamePage();
    };
    RouteBackKey(*menus.backKeys, *single.pause);
    RouteBackKey(*menus.backKeys, *versus.pause);
    RouteBackKey(*menus.backKeys, *timeAttack.pause);

    SceneObject* opened = nullptr;
    StartShortcut shortcut;
    if (!config.start.empty()) {
        if (!ParseStartShortcut(config.start, shortcut, error)) return false;
        switch (shortcut.page) {
            case StartShortcut::Page::Single:
                // The rule mode (1 to 3) and the stage (0 to 10), as the menus hand them over.
                refs.singleMenu->modeType = shortcut.mode;
                refs.singleMenu->SetStagerNumber(shortcut.stage);
                refs.singleMenu->setUpGame(GameSetup::FromMenu(shortcut.mode, shortcut.stage));
                opened = refs.singleGamePage;
                break;
            case StartShortcut::Page::Versus:
                menus.multiMenu->ChooseForShortcut(1, shortcut.mode);
                menus.multiMenu->setUpVersus(GameSetup::FromMenu(shortcut.mode));
                opened = refs.versusGamePage;
                break;
            case StartShortcut::Page::TimeAttack:
                menus.multiMenu->ChooseForShortcut(2, shortcut.mode);
                menus.multiMenu->setUpTimeAttack(GameSetup::FromMenu(shortcut.mode));
                opened = refs.taGamePage;
                break;
            case StartShortcut::Page::Multi:
            case StartShortcut::Page::Menu:
                break;
        }
        // A game page opens with the hub hidden; the multiplayer menu opens inside it.
        if (opened) refs.menuHub->SetActive(false);
        SkipOpening(menus);
    }
    if (config.afterWiring) config.afterWiring(scene);
    if (!CheckWiring(root, error)) return false;
    scene.Start();
    // Opened once everything else is in place, as the menus would open it: the tutorial
    // overlay and the other singletons exist by then.
    if (opened) opened->SetActive(true);
    if (!config.start.empty() && !opened) {
        refs.menuHub->SetActive(true);
        if (shortcut.page == StartShortcut::Page::Menu)
            menus.hub->MainActivate();
        else
            menus.hub->MultiActivate();
    }
    return true;
}

const char* SaveFileName() { return GameManager::saveFileName; }
