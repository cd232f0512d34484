/*
 * Splits a menu choice in two: a press stores a number and starts the leaving animation, and
 * FinishDisablingAnim later turns that number into a call on the hub. The number is the only link
 * between the two steps.
 */
#include "menus/MainMenuPageHandler.h"

#include "core/GameManager.h"
#include "menus/MenuPageHandler.h"
#include "menus/TutorialButtonAutomator.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

void MainMenuPageHandler::Activated() {
    anim = Object().Get<AnimationPlayer>();
    if (anim) {
        anim->Play("MainMenuEnable");
        anim->Evaluate();  // the first pose shows on this very frame
    }
    // Counts the tutorials already shown: with single and versus shown but not time attack, seen
    // is 2 and the button is asked to come in. Without a GameManager it stays 0.
    int seen = 0;
    if (GameManager* gm = GameManager::manager) {
        seen = (gm->saveData.bSingleTutorialShown ? 1 : 0) +
               (gm->saveData.bVersusTutorialShown ? 1 : 0) +
               (gm->saveData.bTimeAttackTutorialShown ? 1 : 0);
    }
    // The button itself comes in at most once per run.
    if (seen >= 2) tutButton->Activated();
}

void MainMenuPageHandler::Press(int value) {
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
    buttonPressedValue = value;
    if (anim) anim->Play("MainMenuDisable");
}

void MainMenuPageHandler::SingleButtonPress() { Press(1); }
void MainMenuPageHandler::MultiButtonPress() { Press(2); }
void MainMenuPageHandler::SettingButtonPress() { Press(3); }

void MainMenuPageHandler::FinishDisablingAnim() {
    MenuPageHandler* hub = MenuPageHandler::handler;
    // Without a hub the page has nowhere to send the player, so the choice is dropped.
    if (!hub) return;
    switch (buttonPressedValue) {
        case 1:
            hub->SingleActivate();
            break;
        case 2:
            hub->MultiActivate();
            break;
        case 3:
            hub->SettingsActivate();
            break;
        default:
            break;
    }
}
