#include "menus/MaskController.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"

void MaskController::Created() { img = Object().Get<ImageElement>(); }

void MaskController::FromIntroToMenu() {
    objToActivate = menuPage;
    objToDeactivate = introPage;
    StartTransition();
}

void MaskController::FromGameToMenu() {
    objToActivate = menuPage;
    objToDeactivate = gamePage;
    StartTransition();
}

void MaskController::FromMenuToGame() {
    objToActivate = gamePage;
    objToDeactivate = menuPage;
    StartTransition();
}

void MaskController::StartTransition() {
    Object().SetActive(true);
    bActivate = true;
    bClosing = true;
    lerpVal = 0;
    if (img) img->fillOrigin = 1;
}

void MaskController::EveryFrame() {
    if (!bActivate) return;
    // The step grows with the cover, so it speeds up while closing and slows while opening.
    float step = DeltaTime() * speed * (lerpVal + 0.1f);
    lerpVal += bClosing ? step : -step;
    if (img) img->SetFillAmount(lerpVal);
    if (lerpVal > 1 && bClosing) {
        // Fully covered: the pages are swapped once, while neither can be seen, and the
        // cover turns round from there.
        if (img) img->fillOrigin = 0;
        if (objToActivate) objToActivate->SetActive(true);
        if (objToDeactivate) objToDeactivate->SetActive(false);
        bClosing = false;
    }
    if (lerpVal <= 0 && !bClosing) {
        bActivate = false;
        Object().SetActive(false);
    }
}
