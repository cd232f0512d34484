#include "timeattack/TAResulterHandler.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"

namespace {
void Hide(SceneObject* o) {
    if (o) o->SetActive(false);
}
}  // namespace

bool TAResulterHandler::bBothActive() const {
    return topBlocker && topBlocker->ActiveInHierarchy() && botBlocker &&
           botBlocker->ActiveInHierarchy();
}

void TAResulterHandler::Reset() {
    Hide(topBlocker);
    Hide(botBlocker);
    if (topMarkImage) Hide(&topMarkImage->Object());
    if (botMarkImage) Hide(&botMarkImage->Object());
}

void TAResulterHandler::ShowResult(ImageElement* mark, SceneObject* blocker, bool bCorrect) {
    if (mark) mark->picture = bCorrect ? checkMarkSprite : redCrossSprite;
    if (blocker) blocker->SetActive(true);
    if (mark) mark->Object().SetActive(true);
}

void TAResulterHandler::ShowTopResult(bool bCorrect) {
    ShowResult(topMarkImage, topBlocker, bCorrect);
}

void TAResulterHandler::ShowBotResult(bool bCorrect) {
    ShowResult(botMarkImage, botBlocker, bCorrect);
}
