/*
 * Moves the player between the mode menu, the stage list and the game by starting leaving
 * animations and acting when they end. A mode press stores the mode, and the mode menu's end event
 * swaps in the list. The title group's end event closes the whole page, and the list's bBacked
 * flag tells it whether to open the game or the main menu.
 */
#include "menus/SingleMenuPageHandler.h"

#include "menus/MenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

SceneObject* SingleMenuPageHandler::ModeMenuObj() const { return &singleModeMenuAnim->Object(); }

void SingleMenuPageHandler::Activated() {
    stageMenuObj->SetActive(false);
    ModeMenuObj()->SetActive(true);
    titleGroupAnim->Play("TitleGroupEnable");
    singleModeMenuAnim->Play("SingleModeMenuEnable");
    titleGroupAnim->Evaluate();
    singleModeMenuAnim->Evaluate();
    animationSmoother->SetActive(false);
    // Clears a choice left from an earlier visit; otherwise going back from the mode menu would
    // open a game when the title group has left.
    stageMenuHandler->bBacked = true;
}

void SingleMenuPageHandler::Deactivated() { animationSmoother->SetActive(true); }

void SingleMenuPageHandler::ModeButton(const char* caption, int mode) {
    singleModeMenuAnim->Play("SingleModeMenuDisable");
    bToMain = false;
    modeText->text = caption;
    modeType = mode;
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void SingleMenuPageHandler::normalSingleButton() { ModeButton("Normal", 1); }
void SingleMenuPageHandler::invertSingleButton() { ModeButton("Invert", 2); }
void SingleMenuPageHandler::matchSingleButton() { ModeButton("Match", 3); }

void SingleMenuPageHandler::BackButton() {
    if (ModeMenuObj()->ActiveInHierarchy()) {
        singleModeMenuAnim->Play("SingleModeMenuDisable");
        titleGroupAnim->Play("TitleGroupDisable");
        // Makes the mode menu's end event do nothing, so the stage list does not appear on the way
        // out.
        bToMain = true;
    } else if (stageMenuObj->ActiveInHierarchy()) {
        bToMain = false;
        stageMenuHandler->BackButtonFunction();
    }
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void SingleMenuPageHandler::DisableTitleForStage() { titleGroupAnim->Play("TitleGroupDisable"); }

void SingleMenuPageHandler::OnModeFinishDisabling() {
    if (bToMain) return;  // the title group's event finishes the way back
    ModeMenuObj()->SetActive(false);
    // The list reads the mode as it activates, so modeType must be set by now; the button press
    // did that.
    stageMenuObj->SetActive(true);
}

void SingleMenuPageHandler::OnTitleFinsishDisabling() {
    bool chosen = !stageMenuHandler->bBacked;
    if (chosen) {
        // The setup is handed over before the page opens: Invert and then stage 4 gives
        // FromMenu(2, 4).
        if (setUpGame) setUpGame(GameSetup::FromMenu(modeType, stageNumber));
        if (MenuPageHandler* hub = MenuPageHandler::handler) hub->ToSingleGamePage();
        return;
    }
    mainMenuObj->SetActive(true);
    Object().SetActive(false);
}

void SingleMenuPageHandler::OnStageFinishDisabling() {
    stageMenuObj->SetActive(false);
    // After a choice nothing is shown here, because the title group's end event opens the game.
    if (stageMenuHandler->bBacked) {
        ModeMenuObj()->SetActive(true);
        singleModeMenuAnim->Play("SingleModeMenuEnable");
    }
}
