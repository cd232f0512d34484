/*
 * Leads the player from the kind of game to its mode and then into the game. Buttons only record a
 * choice and start animations; the finish handlers read mainValue and modeValue afterwards to
 * decide which page comes next, with 0 meaning that the player is going back. Choosing Time Attack
 * and then Invert stores 2 and 2, so setUpTimeAttack receives FromMenu(2) before that game's page
 * is shown.
 */
#include "menus/MultiMenuPageHandler.h"

#include "menus/MenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

namespace {
void Play(AnimationPlayer* anim, const char* state) { anim->Play(state); }
bool Shown(SceneObject* o) { return o->ActiveInHierarchy(); }
}  // namespace

SceneObject* MultiMenuPageHandler::MainPage() const { return &multiMainAnim->Object(); }
SceneObject* MultiMenuPageHandler::ModePage() const { return &multiModeAnim->Object(); }

// Clears the choices of the last visit, which would otherwise steer the finish handlers and keep
// the back button blocked.
void MultiMenuPageHandler::Activated() {
    ModePage()->SetActive(false);
    MainPage()->SetActive(true);
    multiMenuAnim->Play("MultiMenuEnable");
    multiMenuAnim->Evaluate();
    mainValue = 0;
    modeValue = 0;
    bModeChosen = false;
    bBackToMain = false;
}

void MultiMenuPageHandler::ChooseKind(const char* caption, int value) {
    // Once back was pressed mainValue must stay 0, or the running animations would end in a game
    // instead of the main menu.
    if (bBackToMain) return;
    subText->text = caption;
    mainValue = value;
    Play(multiMainAnim, "MultiMainDisable");
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void MultiMenuPageHandler::SetTextVersus() { ChooseKind("Versus", 1); }
void MultiMenuPageHandler::SetTextTimeAttack() { ChooseKind("Time Attack", 2); }

void MultiMenuPageHandler::ChooseMode(int value) {
    modeValue = value;
    bModeChosen = true;
    // The game's page is made ready while the menu leaves.
    if (SceneObject* game = mainValue == 1   ? versusPageObj
                            : mainValue == 2 ? timeattackObj
                                             : nullptr)
        GetScene().AskPrepare(*game);
    Play(multiModeAnim, "MultiModeDisable");
    Play(multiMenuAnim, "MultiMenuDisable");
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void MultiMenuPageHandler::NormalButton() { ChooseMode(1); }
void MultiMenuPageHandler::InvertButton() { ChooseMode(2); }
void MultiMenuPageHandler::MatchButton() { ChooseMode(3); }

void MultiMenuPageHandler::BackButton() {
    // With a mode chosen the page is already leaving for the game; going back now would zero
    // modeValue before the set-up reads it.
    if (bModeChosen) return;
    if (Shown(MainPage())) {
        bBackToMain = true;
        Play(multiMenuAnim, "MultiMenuDisable");
        Play(multiMainAnim, "MultiMainDisable");
        // The zero keeps MainOnFinishDisabling from opening the modes and sends
        // OnFinishDisablingAnim to the main menu.
        mainValue = 0;
    } else if (Shown(ModePage())) {
        Play(multiModeAnim, "MultiModeDisable");
        modeValue = 0;
    }
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void MultiMenuPageHandler::MainOnFinishDisabling() {
    SceneObject* main = MainPage();
    // Read before the page is hidden below, since afterwards Shown would be false.
    bool toModes = Shown(main) && mainValue != 0;
    main->SetActive(false);
    if (toModes) ModePage()->SetActive(true);
}

void MultiMenuPageHandler::ModeOnFinishDisabling() {
    // A chosen mode leaves the sub-pages as they are, because OnFinishDisablingAnim opens the
    // game; 0 means back, so the kinds return.
    if (modeValue != 0) {
        GetScene().GetPlatform().log.Line("Activate Multi Game");
        return;
    }
    MainPage()->SetActive(true);
    ModePage()->SetActive(false);
}

void MultiMenuPageHandler::OnFinishDisablingAnim() {
    MenuPageHandler* hub = MenuPageHandler::handler;
    if (mainValue == 0) {
        if (hub) hub->MainActivate();
        return;
    }
    SceneObject* game = mainValue == 1 ? versusPageObj : mainValue == 2 ? timeattackObj : nullptr;
    if (!game) return;  // no game kind chosen: nothing to open
    // An empty set-up is skipped, and a filled one runs before the game's page is activated.
    if (const SetUpGame& setUp = mainValue == 1 ? setUpVersus : setUpTimeAttack)
        setUp(GameSetup::FromMenu(modeValue));
    if (hub) hub->Object().SetActive(false);
    game->SetActive(true);
}
