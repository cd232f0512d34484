// The objects that pages built in separate files need from each other. Each page builder
// fills in what it makes; BuildGameScene wires the references once every page exists.
#pragma once

class SceneObject;
class AudioManager;

struct SceneRefs {
    SceneObject* background = nullptr;
    SceneObject* title = nullptr;
    AudioManager* audio = nullptr;
    // Game pages (outside the menu hub).
    SceneObject* singleGamePage = nullptr;
    SceneObject* versusGamePage = nullptr;
    SceneObject* taGamePage = nullptr;
    // The menu hub and the pages inside it.
    SceneObject* menuHub = nullptr;
};
