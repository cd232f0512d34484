/*
 * Turns a press of the back key into at most one button click, trying the back buttons first, then
 * the fallbacks, and treating the press as one at home only when neither list has a usable button
 * on show.
 */
#include "menus/BackKeyRouter.h"

#include "core/ShortMessageManager.h"

#include "platform/ButtonElement.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void BackKeyRouter::EveryFrame() {
    const Input& input = GetScene().GetPlatform().input;
    if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back)) PressBack();
}

bool BackKeyRouter::PressBack() {
    for (SceneObject* b : blockers)
        if (b && b->ActiveInHierarchy()) return false;
    // The back button of the topmost page shown decides; when something covers it (a
    // blocker, the page's hider), the key does nothing, as a finger could not press it.
    bool pressed = false, shown = false;
    for (ButtonElement* b : backButtons) {
        // Hidden or non-interactable entries are skipped, but the first usable one ends the search
        // even when covered, so a page beneath it is never pressed instead.
        if (!b || !b->IsActiveAndEnabled() || !b->interactable) continue;
        shown = true;
        pressed = Input::ReachableByFinger(GetScene(), *b);
        if (pressed) b->Click();
        break;
    }
    if (pressed) {
        // A click disarms leaving, so an earlier press at home no longer counts towards it.
        armedAt_ = -1;
        return true;
    }
    for (ButtonElement* b : fallbacks) {
        if (b && b->IsActiveAndEnabled() && b->interactable) {
            shown = true;
            if (Input::ReachableByFinger(GetScene(), *b)) {
                armedAt_ = -1;
                b->Click();
                return true;
            }
        }
    }
    if (!shown && home && home->ActiveInHierarchy()) BackAtHome();
    return false;
}

void BackKeyRouter::BackAtHome() {
    Browser& browser = GetScene().GetPlatform().browser;
    if (!browser.canLeave) return;
    double now = GetScene().Time();
    // With the window at 3, a first press at 10.0 arms; a second at 12.5 leaves, while one at 13.5
    // only arms again and repeats the message.
    if (armedAt_ >= 0 && now - armedAt_ <= leaveWindow) {
        armedAt_ = -1;
        browser.Leave();
        return;
    }
    armedAt_ = now;
    if (ShortMessageManager::manager) ShortMessageManager::manager->ShowShortMessage(kLeaveMessage);
}
