#include "menus/AboutPageHandler.h"

#include "menus/SettingsMenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

void AboutPageHandler::Created() { anim = Object().Get<AnimationPlayer>(); }

void AboutPageHandler::Activated() {
    bStarted = false;
    if (anim) {
        anim->Play("AboutPageEnable");
        anim->Evaluate();
    }
}

void AboutPageHandler::BackButton() {
    if (anim) anim->Play("AboutPageDisable");
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void AboutPageHandler::OnFinishAnim() { bStarted = true; }

void AboutPageHandler::OnStartAnim() {
    if (bStarted) {
        settingsHandler->Object().SetActive(true);
        Object().SetActive(false);
        return;
    }
    // Back was pressed while the page was still entering, so the entering animation never
    // finished: the page stays, and comes back into view so that it can be left again.
    if (anim) anim->Play("AboutPageEnable");
}
