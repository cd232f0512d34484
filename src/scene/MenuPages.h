// The player's way through the game around the game pages: the menu hub and its pages
// (main menu, single-player menus with the stage list, multiplayer, settings, about,
// live play), the tutorial overlay, the intro and warning pages and the full-screen cover.
#pragma once

class AboutPageHandler;
class BackKeyRouter;
class ButtonElement;
class IntroPageHandler;
class MainMenuPageHandler;
class MaskController;
class MenuPageHandler;
class MultiMenuPageHandler;
class PlayLivePageHandler;
class SceneObject;
class SettingsMenuPageHandler;
class SingleMenuPageHandler;
class StageMenuPageHandler;
class TouchMouseCodeController;
class TutorialManager;
class WarningIntroHandler;
struct SceneRefs;

struct MenuPages {
    SceneObject* hubObj = nullptr;
    MenuPageHandler* hub = nullptr;
    SceneObject* mainMenuObj = nullptr;
    MainMenuPageHandler* mainMenu = nullptr;
    SceneObject* singleMenuObj = nullptr;
    SingleMenuPageHandler* singleMenu = nullptr;
    StageMenuPageHandler* stageMenu = nullptr;
    SceneObject* multiMenuObj = nullptr;
    MultiMenuPageHandler* multiMenu = nullptr;
    SceneObject* settingsObj = nullptr;
    SettingsMenuPageHandler* settings = nullptr;
    AboutPageHandler* about = nullptr;
    PlayLivePageHandler* livePlay = nullptr;
    SceneObject* tutorialObj = nullptr;
    TutorialManager* tutorials = nullptr;
    SceneObject* introObj = nullptr;
    IntroPageHandler* intro = nullptr;
    SceneObject* warningObj = nullptr;
    WarningIntroHandler* warning = nullptr;
    SceneObject* coverObj = nullptr;
    MaskController* cover = nullptr;
    TouchMouseCodeController* tracker = nullptr;
    BackKeyRouter* backKeys = nullptr;
};

// Builds every menu page under root, above the game pages already built, and fills in the
// references other pages need (refs.menuHub, refs.singleMenu, refs.mask).
MenuPages BuildMenuPages(SceneObject& root, SceneRefs& refs);
// Wires the menus to the game pages once every page exists.
void WireMenuPages(MenuPages& pages, SceneRefs& refs);
// Straight into a game page (automation): no warning or intro, but the tutorial overlay is
// still brought into being. Called before the scene starts.
void SkipOpening(MenuPages& pages);
