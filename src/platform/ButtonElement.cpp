/*
 * Counts the presses held on a button, runs the bound operations while it is interactable, and
 * turns both states into the graphic's tint in LateEveryFrame.
 */
#include "platform/ButtonElement.h"

#include "platform/Graphic.h"
#include "platform/SceneObject.h"

void ButtonElement::Created() {
    // A graphic assigned beforehand is kept; null is allowed, as the tinting code checks for it.
    if (!targetGraphic) targetGraphic = Object().Get<Graphic>();
}

void ButtonElement::Fire(const std::vector<Binding>& bindings) {
    // Copy first: a bound operation may rebind or deactivate this button.
    std::vector<Binding> copy = bindings;
    for (auto& b : copy)
        if (b) b();
}

void ButtonElement::PointerDown() {
    // Counted even when not interactable, so down and up still balance if that changes during a
    // press.
    ++pressCount_;
    if (interactable) Fire(onPointerDown);
}

void ButtonElement::PointerUp() {
    if (pressCount_ > 0) --pressCount_;
    if (interactable) Fire(onPointerUp);
}

void ButtonElement::PointerCancel() {
    if (pressCount_ > 0) --pressCount_;
    if (interactable) Fire(onPointerCancel.empty() ? onPointerUp : onPointerCancel);
}

void ButtonElement::Click() {
    if (interactable && IsActiveAndEnabled()) Fire(onClick);
}

void ButtonElement::LateEveryFrame() {
    if (!targetGraphic) return;
    targetGraphic->stateTint =
        !interactable ? disabledTint : (pressCount_ > 0 ? pressedTint : normalTint);
}

void ButtonElement::Deactivated() {
    // Held presses are forgotten here; a release arriving later finds zero and leaves the count
    // there.
    pressCount_ = 0;
    if (targetGraphic) targetGraphic->stateTint = normalTint;
}
