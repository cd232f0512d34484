#include "menus/SingleMenuPageHandler.h"

#include "menus/MenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

SceneObject* SingleMenuPageHandler::ModeMenuObj() const {
    return singleModeMenuAnim ? &singleModeMenuAnim->Object() : nullptr;
}

void SingleMenuPageHandler::Activated() {
    if (stageMenuObj) stageMenuObj->SetActive(false);
    if (SceneObject* modeMenu = ModeMenuObj()) modeMenu->SetActive(true);
    if (titleGroupAnim) titleGroupAnim->Play("TitleGroupEnable");
    if (singleModeMenuAnim) singleModeMenuAnim->Play("SingleModeMenuEnable");
    if (titleGroupAnim) titleGroupAnim->Evaluate();
    if (singleModeMenuAnim) singleModeMenuAnim->Evaluate();
    if (animationSmoother) animationSmoother->SetActive(false);
    if (stageMenuHandler) stageMenuHandler->bBacked = true;
}

void SingleMenuPageHandler::Deactivated() {
    if (animationSmoother) animationSmoother->SetActive(true);
}

void SingleMenuPageHandler::ModeButton(const char* caption, int mode) {
    if (singleModeMenuAnim) singleModeMenuAnim->Play("SingleModeMenuDisable");
    bToMain = false;
    if (modeText) modeText->text = caption;
    modeType = mode;
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void SingleMenuPageHandler::normalSingleButton() { ModeButton("Normal", 1); }
void SingleMenuPageHandler::invertSingleButton() { ModeButton("Invert", 2); }
void SingleMenuPageHandler::matchSingleButton() { ModeButton("Match", 3); }

void SingleMenuPageHandler::BackButton() {
    SceneObject* modeMenu = ModeMenuObj();
    if (modeMenu && modeMenu->ActiveInHierarchy()) {
        if (singleModeMenuAnim) singleModeMenuAnim->Play("SingleModeMenuDisable");
        if (titleGroupAnim) titleGroupAnim->Play("TitleGroupDisable");
        bToMain = true;
    } else if (stageMenuObj && stageMenuObj->ActiveInHierarchy()) {
        bToMain = false;
        if (stageMenuHandler) stageMenuHandler->BackButtonFunction();
    }
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void SingleMenuPageHandler::DisableTitleForStage() {
    if (titleGroupAnim) titleGroupAnim->Play("TitleGroupDisable");
}

void SingleMenuPageHandler::OnModeFinishDisabling() {
    if (bToMain) return;  // the title group's event finishes the way back
    if (SceneObject* modeMenu = ModeMenuObj()) modeMenu->SetActive(false);
    if (stageMenuObj) stageMenuObj->SetActive(true);
}

void SingleMenuPageHandler::OnTitleFinsishDisabling() {
    bool chosen = stageMenuHandler && !stageMenuHandler->bBacked;
    if (chosen) {
        if (setUpGame) setUpGame(GameSetup::FromMenu(modeType, stageNumber));
        if (MenuPageHandler* hub = MenuPageHandler::handler) hub->ToSingleGamePage();
        return;
    }
    if (mainMenuObj) mainMenuObj->SetActive(true);
    Object().SetActive(false);
}

void SingleMenuPageHandler::OnStageFinishDisabling() {
    if (stageMenuObj) stageMenuObj->SetActive(false);
    if (stageMenuHandler && stageMenuHandler->bBacked) {
        if (SceneObject* modeMenu = ModeMenuObj()) modeMenu->SetActive(true);
        if (singleModeMenuAnim) singleModeMenuAnim->Play("SingleModeMenuEnable");
    }
}
