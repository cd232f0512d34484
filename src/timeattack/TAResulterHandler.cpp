/*
 * Each player's result is a mark picture plus a raised blocker, put up together by ShowResult and
 * taken down together by Reset; the blockers alone tell bBothActive who has one.
 */
#include "timeattack/TAResulterHandler.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"

namespace {
void Hide(SceneObject* o) { o->SetActive(false); }
}  // namespace

bool TAResulterHandler::bBothActive() const {
    return topBlocker->ActiveInHierarchy() && botBlocker->ActiveInHierarchy();
}

void TAResulterHandler::Reset() {
    Hide(topBlocker);
    Hide(botBlocker);
    Hide(&topMarkImage->Object());
    Hide(&botMarkImage->Object());
}

void TAResulterHandler::ShowResult(ImageElement* mark, SceneObject* blocker, bool bCorrect) {
    // The picture goes in before the mark is shown, so last round's is never seen.
    mark->picture = bCorrect ? checkMarkSprite : redCrossSprite;
    blocker->SetActive(true);
    mark->Object().SetActive(true);
}

void TAResulterHandler::ShowTopResult(bool bCorrect) {
    ShowResult(topMarkImage, topBlocker, bCorrect);
}

void TAResulterHandler::ShowBotResult(bool bCorrect) {
    ShowResult(botMarkImage, botBlocker, bCorrect);
}
