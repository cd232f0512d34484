// The objects that pages built in separate files need from each other. Each page builder
// fills in what it makes; BuildGameScene wires the references once every page exists.
#pragma once

class SceneObject;
class AudioManager;
class GameManager;
class GamePlayManager;
class EndGameMenuController;
class SingleMenuPageHandler;
class MaskController;
class AdManager;
class ShortMessageManager;

struct SceneRefs {
    SceneObject* background = nullptr;
    GameManager* gameManager = nullptr;
    AudioManager* audio = nullptr;
    AdManager* ads = nullptr;
    ShortMessageManager* banner = nullptr;
    // Game pages (outside the menu hub).
    SceneObject* singleGamePage = nullptr;
    SceneObject* versusGamePage = nullptr;
    SceneObject* taGamePage = nullptr;
    GamePlayManager* singleEngine = nullptr;
    EndGameMenuController* singleEndPanel = nullptr;
    // The menu hub and the pages inside it.
    SceneObject* menuHub = nullptr;
    SingleMenuPageHandler* singleMenu = nullptr;  // holds the chosen rule mode and stage
    MaskController* mask = nullptr;               // the full-screen cover
};
