/*
 * Turns key presses into button presses: EveryFrame puts a button down on a key, and Release lifts
 * it once holdTime has passed, clicking it if Reachable still agrees. held_ is the one button
 * being pressed, null when there is none.
 */
#include "scene/SinglePlayerPageKeys.h"

#include "platform/ButtonElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

bool SinglePlayerPageKeys::Reachable(ButtonElement& button) const {
    if (!button.IsActiveAndEnabled() || !button.interactable) return false;
    // Whatever a finger at the button's centre would press: a blocker or panel in front
    // takes the press instead.
    Vec2 c[4];
    button.Object().Rect().CanvasCorners(c);
    Scene& scene = GetScene();
    SceneObject* hit = Input::HitTest(scene, scene.CanvasToScreen((c[0] + c[2]) * 0.5f));
    // The hit may be a child of the button, so the nearest enabled button up the parents decides.
    for (SceneObject* o = hit; o; o = o->Parent())
        if (auto* b = o->Get<ButtonElement>(); b && b->IsActiveAndEnabled()) return b == &button;
    return false;
}

void SinglePlayerPageKeys::Release(bool click) {
    ButtonElement* b = held_;
    // Cleared first, so a callback that leads back here through Deactivated finds nothing held.
    held_ = nullptr;
    if (!b || !b->IsActiveAndEnabled()) return;
    b->PointerUp();
    if (click && Reachable(*b)) b->Click();
}

void SinglePlayerPageKeys::EveryFrame() {
    if (held_) {
        heldFor_ += DeltaTime();
        if (heldFor_ >= holdTime) Release(true);
    }
    const Input& in = GetScene().GetPlatform().input;
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i] || !(in.GetKeyDown(keys[i]) || in.GetKeyDown(altKeys[i]))) continue;
        if (!Reachable(*buttons[i])) continue;
        if (held_) Release(true);  // a second key finishes the first press at once
        held_ = buttons[i];
        heldFor_ = 0;
        held_->PointerDown();
    }
}

// Lifts without a click, so closing the page mid-press picks no hand.
void SinglePlayerPageKeys::Deactivated() { Release(false); }
