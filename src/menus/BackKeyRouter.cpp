#include "menus/BackKeyRouter.h"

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
    bool pressed = false;
    for (ButtonElement* b : backButtons) {
        if (!b || !b->IsActiveAndEnabled() || !b->interactable) continue;
        pressed = Input::ReachableByFinger(GetScene(), *b);
        if (pressed) b->Click();
        break;
    }
    if (pressed) return true;
    for (ButtonElement* b : fallbacks) {
        if (b && b->IsActiveAndEnabled() && b->interactable &&
            Input::ReachableByFinger(GetScene(), *b)) {
            b->Click();
            return true;
        }
    }
    return false;
}
