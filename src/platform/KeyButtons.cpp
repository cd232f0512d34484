#include "platform/KeyButtons.h"

#include "platform/ButtonElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

void KeyButtons::Created() { GetScene().RegisterKeyButtons(this); }

void KeyButtons::DeliverKeys() {
    Scene& scene = GetScene();
    const Input& in = scene.GetPlatform().input;
    // Keys that went down in one frame press in the order they went down (two players
    // racing on one keyboard), not in the order they were bound.
    for (Key key : in.KeysDownInOrder()) {
        for (const Binding& b : bindings_) {
            if (b.key != key) continue;
            // A click may move, hide or cover other bound buttons, so each is found and
            // tested when reached.
            ButtonElement* button = b.button ? b.button() : nullptr;
            if (!button || !Input::ReachableByFinger(scene, *button)) continue;
            Release();  // a second key ends the first press's look at once
            held_ = button;
            heldFor_ = 0;
            pressedFrame_ = scene.FrameCount();
            held_->PointerDown();
            held_->Click();
        }
    }
}

void KeyButtons::Release() {
    ButtonElement* b = held_;
    held_ = nullptr;
    if (b && b->IsActiveAndEnabled()) b->PointerUp();
}

void KeyButtons::EveryFrame() {
    if (!held_ || pressedFrame_ == GetScene().FrameCount()) return;
    heldFor_ += DeltaTime();
    if (heldFor_ >= pressedLook) Release();
}

void KeyButtons::Deactivated() { Release(); }
