/*
 * Sets the picture before activating the marker, so it never comes up with the previous round's
 * mark.
 */
#include "round/ResulterHandler.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"

void ResulterHandler::ShowResulter(bool bCorrect) {
    markImage->picture = bCorrect ? checkMarkSprite : redCrossSprite;
    Object().SetActive(true);
}

void ResulterHandler::HideResulter() { Object().SetActive(false); }
