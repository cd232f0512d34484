/*
 * Runs a button through slide-in, wait and slide-out as a small state machine stepped by
 * EveryFrame. Activated starts a run by resetting bShowing, bShowed, timer and lerpVal, which
 * together pick the phase; the end of the slide-out deactivates the object.
 */
#include "menus/TutorialButtonAutomator.h"

#include "core/GameManager.h"
#include "core/ShortMessageManager.h"
#include "platform/SceneObject.h"

void TutorialButtonAutomator::Created() {
    rec = &Rect();
    showCount = 0;
}

void TutorialButtonAutomator::Activated() {
    // SetActive(true) below can call back into this method before showCount has been raised;
    // bringingIn_ stops that nested call.
    if (showCount > 0 || bringingIn_) return;
    bringingIn_ = true;
    Object().SetActive(true);
    bringingIn_ = false;
    bShowing = true;
    bShowed = false;
    timer = 0;
    lerpVal = 0;
    showCount += 1;
}

void TutorialButtonAutomator::EveryFrame() {
    if (bShowed) return;
    float dt = DeltaTime();
    if (bShowing && lerpVal <= 1) {  // sliding in
        // At 4 per second a slide takes about a quarter second: a dt of 0.05 adds 0.2.
        lerpVal += 4 * dt;
        if (rec) rec->anchoredPosition = Lerp(hidePos, showPos, lerpVal);
        if (lerpVal > 1) bShowing = false;
        return;
    }
    if (!bShowing && timer <= showTime) {  // waiting
        timer += dt;
        return;
    }
    lerpVal -= 4 * dt;  // sliding out
    if (rec) rec->anchoredPosition = Lerp(hidePos, showPos, lerpVal);
    if (lerpVal <= 0) {
        bShowed = true;
        Object().SetActive(false);
    }
}

void TutorialButtonAutomator::ButtonFunction() {
    if (ShortMessageManager* banner = ShortMessageManager::manager)
        banner->ShowShortMessage("Tutorials will now show upon game");
    if (GameManager* gm = GameManager::manager) {
        gm->saveData.bSingleTutorialShown = false;
        gm->saveData.bTimeAttackTutorialShown = false;
        gm->saveData.bVersusTutorialShown = false;
        gm->SaveData();
    }
    // The wait counts as used up, so the button leaves at once.
    bShowing = true;
    timer = showTime;
}
