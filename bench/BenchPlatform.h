// What a benchmark's run of the game starts from: the platform's options (headless, seeded,
// quiet, on a data folder of its own) and, where a game should play at once, a save record
// whose tutorials were seen.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

inline PlatformOptions BenchOptions(const std::string& dataDirectory, int width, int height) {
    PlatformOptions o;
    o.dataDirectory = dataDirectory;
    o.headless = true;
    o.hasSeed = true;
    o.openBrowser = false;
    o.echoLog = false;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

// Writes the save record of a player who has seen every tutorial (and, with warning, the
// first run's warning) into the options' data folder.
inline void SaveTutorialsSeen(const PlatformOptions& o, bool warning) {
    Platform pre(o);
    Scene first(pre);
    std::string error;
    BuildGameScene(first, {}, error);
    SaveData& s = GameManager::manager->saveData;
    s.bSingleTutorialShown = s.bVersusTutorialShown = s.bTimeAttackTutorialShown = true;
    if (warning) s.bWarningShowed = true;
    GameManager::manager->SaveData();
}
