#include "core/GameManager.h"

#include "core/GameEngine.h"
#include "core/SaveLoad.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

GameManager* GameManager::manager = nullptr;

GameManager::~GameManager() {
    if (manager == this) manager = nullptr;
}

SaveData::DateTime GameManager::Now() const {
    return SaveData::DateTime::Make(GetScene().GetPlatform().clock.Now().ticks,
                                    nrbf::DateTimeKind::Local);
}

void GameManager::Created() {
    manager = this;
    GetScene().GetPlatform().SetTargetFrameRate(60);
    LoadData();
    SaveData();
}

void GameManager::SaveData() {
    Platform& p = GetScene().GetPlatform();
    saveData.dateTime = Now();
    lastSaveOk_ = SaveLoad::Save(p.storage, p.log, saveData, saveFileName);
    // A failed write has already logged its error; the game goes on with the record in memory.
    if (lastSaveOk_) p.log.Line("Data Saved");
}

void GameManager::LoadData() {
    Platform& p = GetScene().GetPlatform();
    p.log.Line(p.storage.DataDirectory());
    SaveLoad::LoadResult r = SaveLoad::Load(p.storage, p.log, saveFileName, Now());
    saveData = r.saveData;
    // Load always hands back a record (read, or fresh when there was no usable file).
    p.log.Line("Data Loaded");
}

void GameManager::TutorialDisabled() {
    // Only the first page shown is started: single player, then versus, then time attack.
    for (GameEngine* engine : {singleGamePage, versusGamePage, taGamePage}) {
        if (!engine || !engine->Object().ActiveInHierarchy()) continue;
        engine->OnPageEnabled();
        saveData.*engine->TutorialFlag() = true;
        break;
    }
    SaveData();
}

void GameManager::FBButton() { GetScene().GetPlatform().browser.OpenURL(socialPageAddress); }
