/*
 * Plays the logo animation once at creation and leaves the rest to calls back into the page: the
 * beats, the button's enabling, the tap and the final page swap. Sound is skipped when no audio
 * manager exists.
 */
#include "menus/IntroPageHandler.h"

#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

void IntroPageHandler::Created() {
    anim = Object().Get<AnimationPlayer>();
    if (anim) anim->Play("PLWLogoIntro");
    // The tutorial overlay registers itself when first activated, and hides at once.
    tutorialManagerObj->SetActive(true);
}

// The first activation only sets the flag, leaving the logo animation from Created running; later
// ones skip the logo and go straight to the tap prompt.
void IntroPageHandler::Activated() {
    if (bStarted) {
        if (anim) anim->Play("TapAnywhereIntro");
        return;
    }
    bStarted = true;
}

void IntroPageHandler::PlayJan() {
    if (AudioManager* audio = AudioManager::manager) audio->PlayJan();
}
void IntroPageHandler::PlayKen() {
    if (AudioManager* audio = AudioManager::manager) audio->PlayKen();
}
void IntroPageHandler::PlayPon() {
    if (AudioManager* audio = AudioManager::manager) audio->PlayPon();
}
void IntroPageHandler::PlayPonTwo() {
    if (AudioManager* audio = AudioManager::manager) audio->PlayPonTwo();
}

void IntroPageHandler::EnableButton() { nextButton->interactable = true; }

void IntroPageHandler::DisableButton() { nextButton->interactable = false; }

void IntroPageHandler::StartOutro() {
    if (anim) anim->Play("TapAnywhereOutro");
    if (AudioManager* audio = AudioManager::manager) audio->StartBGM();
    // Without this, another tap during the outro would restart both the animation and the music.
    DisableButton();
}

void IntroPageHandler::Switch() {
    IntroPage->SetActive(false);
    menuPage->SetActive(true);
}
