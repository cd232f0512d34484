#include "core/GameManager.h"

#include "core/GameEngine.h"
#include "core/SaveLoad.h"
#include "core/ShortMessageManager.h"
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
    lastSaveOk_ = false;
    if (!savingEnabled_) return;
    std::string error;
    if (!SaveLoad::Save(p.storage, saveData, saveFileName, error)) {
        // One report per run of failures: a full disk would otherwise fill the log.
        if (!failing_)
            ReportNotSaving("could not write save file " + p.storage.PathFor(saveFileName) + " (" +
                            error + ")");
        failing_ = true;
        return;
    }
    lastSaveOk_ = true;
    if (failing_) p.log.Line("Saving works again: " + p.storage.PathFor(saveFileName));
    failing_ = false;
    p.log.Line("Data Saved");
}

void GameManager::ReportNotSaving(const std::string& why) {
    GetScene().GetPlatform().log.Error(std::string(kNotSavedMessage) + ": " + why +
                                       "; the game goes on without saving");
    noticePending_ = true;
    ShowPendingNotice();
}

void GameManager::ShowPendingNotice() {
    if (noticePending_ && ShortMessageManager::manager) {
        ShortMessageManager::manager->ShowShortMessage(kNotSavedMessage);
        noticePending_ = false;
    }
}

// The game manager is created before the banner, so a problem found at start waits for it.
void GameManager::EveryFrame() {
    ShowPendingNotice();
    // The screen stays on while a game page is being played (its tutorial and its end panel
    // included), not on the menus or under the pause overlay; a hidden game runs no frames
    // and the page lets the screen go by itself.
    bool playing = false;
    for (GameEngine* page : {singleGamePage, versusGamePage, taGamePage})
        if (page && page->IsActiveAndEnabled() && !page->Object().PausedInHierarchy())
            playing = true;
    GetScene().GetPlatform().browser.KeepScreenOn(playing);
}

void GameManager::LoadData() {
    Platform& p = GetScene().GetPlatform();
    p.log.Line(p.storage.DataDirectory());
    // One copy of the game writes a save folder at a time; any other plays on what it reads.
    std::string lockNote;
    const bool owner = p.storage.Claim(&lockNote);
    if (!owner) {
        savingEnabled_ = false;
        ReportNotSaving(lockNote + "; its save is read and not written");
    } else if (!lockNote.empty()) {
        p.log.Line(lockNote + "; saving without the lock");
    }
    SaveLoad::LoadResult r = SaveLoad::Load(p.storage, p.log, saveFileName, Now());
    saveData = r.saveData;
    if (!owner && r.outcome == SaveLoad::LoadOutcome::Unreadable) {
        // Already said that nothing is written; the file is its owner's to deal with.
        p.log.Line("Save file " + p.storage.PathFor(saveFileName) + " " + r.problem +
                   "; playing on a fresh record");
    } else if (r.outcome == SaveLoad::LoadOutcome::Unreadable) {
        // Writing would overwrite the player's progress with a fresh record.
        savingEnabled_ = false;
        ReportNotSaving("save file " + p.storage.PathFor(saveFileName) + " " + r.problem +
                        "; it is left as it is");
    }
    // Load always hands back a record (read, or fresh when there was no usable file).
    p.log.Line("Data Loaded");
}

void GameManager::TutorialDisabled() {
    // Only the first page shown is started: single player, then versus, then time attack.
    for (GameEngine* engine : {singleGamePage, versusGamePage, taGamePage}) {
        if (!engine->Object().ActiveInHierarchy()) continue;
        engine->OnPageEnabled();
        saveData.*engine->TutorialFlag() = true;
        break;
    }
    SaveData();
}

void GameManager::FBButton() {
    if (!socialPageAddress.empty())
        GetScene().GetPlatform().browser.OpenURL(socialPageAddress);
    else if (ShortMessageManager::manager)
        ShortMessageManager::manager->ShowShortMessage("Coming soon");
}
