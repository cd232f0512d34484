#include "timeattack/TAHandSlider.h"

#include "platform/ImageElement.h"
#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "round/Motion.h"

void TAHandSlider::Created() {
    img = Object().Get<ImageElement>();
    rec = &Object().Rect();
}

void TAHandSlider::Activated() {
    // Every time the page opens, the slider stands (all but) shown with the rock; its first
    // frame finishes the slide and writes the position.
    lerpVal = 0.99f;
    bRetracted = false;
    if (img) img->picture = rockHand;
}

void TAHandSlider::ShowHand() { bRetracted = false; }

void TAHandSlider::HideHand() { bRetracted = true; }

void TAHandSlider::SetHand(const Picture* spr) {
    bRetracted = false;
    if (img) img->picture = Own(spr);
}

const Picture* TAHandSlider::Own(const Picture* given) const {
    for (int i = 0; i < 3; ++i)
        if (given && given == enginePictures[i] && ownPictures[i]) return ownPictures[i];
    return given;
}

void TAHandSlider::Retracting() {
    // At rest the position is left as it is.
    if (!motion::Slide(lerpVal, !bRetracted, DeltaTime() * Rate(), motion::Ends::Overshoot)) return;
    if (rec) rec->anchoredPosition = Lerp(HidePosition(), ShowPosition(), lerpVal);
}
