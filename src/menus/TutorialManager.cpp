/*
 * Shows a chosen page set on an overlay and hides the overlay again in two steps: BackButton only
 * starts the closing animation, and its end event reports to the GameManager and deactivates the
 * object.
 */
#include "menus/TutorialManager.h"

#include "core/GameManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

TutorialManager* TutorialManager::manager = nullptr;

TutorialManager::~TutorialManager() {
    // Another overlay may have registered since; its pointer must survive this one's destruction.
    if (manager == this) manager = nullptr;
}

void TutorialManager::Created() {
    manager = this;
    Object().SetActive(false);
}

void TutorialManager::Open(SceneObject* pageSet) {
    Object().SetActive(true);
    anim->Play("TutorialPageEnable");
    // Play only rewinds the state; this puts the opening pose on at once.
    anim->Evaluate();
    for (SceneObject* set : {singleModeTutObj, versusModeTutObj, timeAttackModeTutObj})
        set->SetActive(set == pageSet);
}

void TutorialManager::StartSingleModeTutorial() { Open(singleModeTutObj); }
void TutorialManager::StartVersusModeTutorial() { Open(versusModeTutObj); }
void TutorialManager::StartTimeAttackModeTutorial() { Open(timeAttackModeTutObj); }

void TutorialManager::BackButton() {
    anim->Play("TutorialPageDisable");
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void TutorialManager::OnAnimFinishDisable() {
    if (GameManager* gm = GameManager::manager) gm->TutorialDisabled();
    Object().SetActive(false);
}
