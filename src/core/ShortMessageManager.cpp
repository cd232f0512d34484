/*
 * Drives the banner with two slide counters and a hold timer: a new message zeroes all three, and
 * each frame then advances the first that has not run out.
 */
#include "core/ShortMessageManager.h"

#include "platform/RectElement.h"
#include "platform/TextLabel.h"

ShortMessageManager* ShortMessageManager::manager = nullptr;

ShortMessageManager::~ShortMessageManager() {
    // A newer banner may have registered since, so only the registered one clears the pointer.
    if (manager == this) manager = nullptr;
}

void ShortMessageManager::Created() { manager = this; }

void ShortMessageManager::ShowShortMessage(const std::string& str) {
    shortText->text = str;
    secondLerp = 0;
    timer = 0;
    firstLerp = 0;
    bShowing = true;
}

void ShortMessageManager::EveryFrame() {
    if (!bShowing) return;
    float dt = DeltaTime();
    // Exactly one stage per frame: in, hold, out, then idle.
    if (firstLerp <= 1) {
        // At 2 per second a slide takes about half a second, and the last step can carry the value
        // past 1.
        firstLerp += 2 * dt;
        boxRec->anchoredPosition = Lerp(hidePos, showPos, firstLerp);
    } else if (timer <= showTime) {
        timer += dt;
    } else if (secondLerp <= 1) {
        secondLerp += 2 * dt;
        boxRec->anchoredPosition = Lerp(showPos, hidePos, secondLerp);
    } else {
        bShowing = false;
    }
}
