/*
 * Times a page with frame deltas, then activates the intro page and deactivates itself; a saved
 * flag makes the first frame skip straight there.
 */
#include "menus/WarningIntroHandler.h"

#include "core/GameManager.h"
#include "platform/SceneObject.h"

void WarningIntroHandler::ToIntro() {
    introPage->SetActive(true);
    Object().SetActive(false);
}

void WarningIntroHandler::FirstFrame() {
    GameManager* gm = GameManager::manager;
    // Without a GameManager the warning runs its full time.
    if (gm && gm->saveData.bWarningShowed) ToIntro();
    timer = 0;
}

void WarningIntroHandler::EveryFrame() {
    timer += DeltaTime();
    if (timer >= time) {
        ToIntro();
        // Saved with the next write of the record by any page.
        if (GameManager* gm = GameManager::manager) gm->saveData.bWarningShowed = true;
    }
}
