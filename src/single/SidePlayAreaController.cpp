/*
 * Shows the state of the three hand buttons by their size, and opens or closes them with the
 * blocker. Picks and presses only set flags and restart progress values; EveryFrame does the
 * scaling. The pick that counts is kept elsewhere, by the round.
 */
#include "single/SidePlayAreaController.h"

#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

void SidePlayAreaController::Activated() {
    lerpVal = 0;
    selected = 0;
}

void SidePlayAreaController::Select(int which) {
    // Picking the hand already picked does not restart the scaling; its release does.
    if (selected == which) return;
    selected = which;
    lerpVal = 0;
}

void SidePlayAreaController::SelectRock() { Select(1); }
void SidePlayAreaController::SelectPaper() { Select(2); }
void SidePlayAreaController::SelectScissor() { Select(3); }

void SidePlayAreaController::Reset() {
    lerpVal = 0;
    selected = 0;
}

void SidePlayAreaController::FirstPon() {
    blocker->SetActive(false);
}

void SidePlayAreaController::SecondPon() {
    blocker->SetActive(true);
    ButtonUp();
}

void SidePlayAreaController::RockDown() {
    bRockLerp = 0;
    bRock = true;
    if (AudioManager::manager) AudioManager::manager->PlayInGameButton();
}

void SidePlayAreaController::PaperDown() {
    bPaperLerp = 0;
    bPaper = true;
    if (AudioManager::manager) AudioManager::manager->PlayInGameButton();
}

void SidePlayAreaController::ScissorDown() {
    bScissorLerp = 0;
    bScissor = true;
    if (AudioManager::manager) AudioManager::manager->PlayInGameButton();
}

void SidePlayAreaController::ButtonUp() {
    // Restarting the scaling brings a shrunken button back to its normal or selected size.
    lerpVal = 0;
    bRock = bPaper = bScissor = false;
}

void SidePlayAreaController::EveryFrame() {
    ScaleAdjuster();
    // Runs after ScaleAdjuster so that a held button's shrinking has the last word.
    PressLerper(bRock, bRockLerp, recRockRight);
    PressLerper(bPaper, bPaperLerp, recPaperRight);
    PressLerper(bScissor, bScissorLerp, recScissorRight);
}

void SidePlayAreaController::ScaleAdjuster() {
    if (lerpVal >= 1) return;
    lerpVal += 4.5f * DeltaTime();
    if (selected < 0 || selected > 3) return;
    RectElement* recs[3] = {recRockRight, recPaperRight, recScissorRight};
    for (int i = 0; i < 3; ++i) {
        Vec3 target = selected == i + 1 ? selectedScale : normalScale;
        // Starts from the current scale, so the move eases: with frames of 0.1 s the first covers
        // 45% of the way and the second 90% of the rest.
        recs[i]->localScale = Lerp(recs[i]->localScale, target, lerpVal);
    }
}

void SidePlayAreaController::PressLerper(bool held, float& progress, RectElement* rec) {
    if (!held) return;
    // At 40 a second the progress reaches 1 in 0.025 s, so a press looks immediate.
    progress += 40 * DeltaTime();
    rec->localScale = Lerp(rec->localScale, smallScale, progress);
}
