#include "versus/VersusGameManager.h"

#include <string>

#include "menus/TutorialManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/HeartController.h"
#include "round/Motion.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "sound/AudioManager.h"
#include "versus/VersusBotControl.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusTopControl.h"

VersusGameManager* VersusGameManager::manager = nullptr;

namespace {
AudioManager* Sound() { return AudioManager::manager; }
void Show(SceneObject* o, bool active) { o->SetActive(active); }
}  // namespace

VersusGameManager::~VersusGameManager() {
    if (manager == this) manager = nullptr;
}

void VersusGameManager::Created() { manager = this; }

void VersusGameManager::Activated() {
    if (Sound()) Sound()->FadeBGM(0.4f);
    // The page always opens behind its hider, with its back button covered until the first
    // pick: a game ended by the back button must not leave the next game's back button live
    // under the fading hider (it would open the end panel with the first pick behind it).
    Show(backButtonBlocker, true);
    // The middle shows no call until the new game's first "JAN", not the last game's "PON !".
    midBoxText->text.clear();
    // A game left mid-round from the pause leaves nothing to the next one: no bottom pick
    // (the first round would judge it), no enlarged button, no mark, no hand left out.
    ClearRound();
    initBlocker->colour = starBlue;
    initBlocker->raycastTarget = true;
    if (!TutorialSeen() && TutorialManager::manager) {
        TutorialManager::manager->StartVersusModeTutorial();
        return;
    }
    OnPageEnabled();
}

void VersusGameManager::Deactivated() {
    if (Sound()) Sound()->FadeBGM(1);
}

void VersusGameManager::OnPageEnabled() {
    // What the rounds show and play is made ready while the hider fades and a hand is set.
    GetScene().AskPrepare(Object());
    botControl->SetBlocker(true);
    hiderLerp = 0;
    roundClock.Rewind();
    fillBarImg->SetFillAmount(0);
    tally.NewGame(/*keepScore=*/false);
    scoreText->text = "0";
    tally.speed = round_tables::kVersusSpeeds.minSpeed;
    // No mode chosen: the previous game's stays.
    if (setup.mode) gameMode = *setup.mode;
}

void VersusGameManager::EveryFrame() {
    HiderAdjuster();
    HandRetractorHandler();
    JanKenNing();
}

void VersusGameManager::HiderAdjuster() {
    if (!TutorialSeen()) return;
    if (!motion::Slide(hiderLerp, true, DeltaTime(), motion::Ends::Overshoot)) return;
    initBlocker->colour = Lerp(starBlue, starBlueTrans, hiderLerp);
    if (hiderLerp >= 1) {
        // Faded away: it no longer keeps fingers off the page.
        initBlocker->raycastTarget = false;
        EnemyPicking();
    }
}

void VersusGameManager::EnemyPicking() {
    gamePhase = GAMEPHASE::ENEMYPICK;
    topControl->Selecting();
    Show(backButtonBlocker, false);
}

void VersusGameManager::EnemyPickButton(int n) {
    // The hand picture is set when it slides in at PON: set now, it would show the new pick
    // on the last round's hand while that one is still sliding out.
    if (JANKENTYPE h = hand::FromNumber(n); h != JANKENTYPE::NotPicked) enemyJanKen = h;
    topControl->Confirming();
    if (Sound()) Sound()->PlayInGameButton();
}

void VersusGameManager::EnemyBackToPicking() {
    topControl->Selecting();
    if (Sound()) Sound()->PlayBack();
}

void VersusGameManager::EnemyConfirm() {
    topControl->Waiting();
    gamePhase = GAMEPHASE::JANKENING;
    roundClock.Restart();
    Show(backButtonBlocker, true);
    // The round's JAN is a beat away: whatever is not ready yet is made ready now.
    GetScene().PrepareNow();
}

void VersusGameManager::PlayerPickButton(int n) {
    const Picture* pictures[3] = {handRockSprite, handPaperSprite, handScissorSprite};
    if (JANKENTYPE h = hand::FromNumber(n); h != JANKENTYPE::NotPicked) {
        playerJanKen = h;
        botHandImg->picture = pictures[n - 1];
        if (n == 1) botControl->SelectRock();
        if (n == 2) botControl->SelectPaper();
        if (n == 3) botControl->SelectScissor();
    }
    if (Sound()) Sound()->PlayInGameButton();
}

void VersusGameManager::JanKenNing() {
    if (gamePhase != GAMEPHASE::JANKENING) return;
    round_clock::Beat beat = roundClock.Advance(DeltaTime(), tally.speed);
    fillBarImg->SetFillAmount(roundClock.Value());
    switch (beat) {
        case round_clock::Beat::Jan:
            round_beats::Jan(*midBoxText, *shakerAnim);
            botHandImg->colour = Colour::Clear();
            botControl->SetBlocker(false);
            break;
        case round_clock::Beat::Ken:
            round_beats::Ken(*midBoxText, *shakerAnim);
            break;
        case round_clock::Beat::Pon: {
            round_beats::Pon(*midBoxText);
            const Picture* pictures[3] = {topRockSprite, topPaperSprite, topScissorSprite};
            int e = hand::Number(enemyJanKen);
            if (e >= 1 && e <= 3) topHandImg->picture = pictures[e - 1];
            btopRetract = false;
            if (Sound()) Sound()->PlaySwipe();
            break;
        }
        case round_clock::Beat::PonTwo:
            round_beats::PonTwo(*midBoxText);
            bbotRetract = false;
            botControl->SetBlocker(true);
            if (playerJanKen != JANKENTYPE::NotPicked) {
                botHandImg->colour = Colour::White();
                if (Sound()) Sound()->PlaySwipe();
            }
            break;
        case round_clock::Beat::Judge:
            CheckResult();
            break;
        case round_clock::Beat::End:
            EndOfRound();
            break;
        case round_clock::Beat::None:
            break;
    }
}

void VersusGameManager::CheckResult() {
    if (tally.Judge(gameMode, playerJanKen, enemyJanKen, /*quickens=*/true))
        WinFunction();
    else
        LoseFunction();
    // The last round: the end panel is made ready while its result shows.
    if (tally.Over()) GetScene().AskPrepare(endGameMenu->Object());
}

void VersusGameManager::WinFunction() {
    if (Sound()) Sound()->PlayCorrect();
    scoreText->text = std::to_string(tally.score);
    resultHandler->ShowResulter(true);
}

void VersusGameManager::LoseFunction() {
    if (Sound()) Sound()->PlayWrong();
    resultHandler->ShowResulter(false);
}

void VersusGameManager::EndOfRound() {
    gamePhase = GAMEPHASE::ENEMYPICK;
    ClearRound();
    AfterResultFunction();
}

void VersusGameManager::ClearRound() {
    playerJanKen = JANKENTYPE::NotPicked;
    roundClock.SetPhase(ROUNDPHASE::NOTREADY);
    botControl->Reset();
    resultHandler->HideResulter();
    btopRetract = bbotRetract = true;
}

void VersusGameManager::AfterResultFunction() {
    if (tally.Over()) {
        gamePhase = GAMEPHASE::OVER;
        endGameMenu->Activate(tally.score);
        if (Sound()) Sound()->PlayWinEndless();
        return;
    }
    if (tally.LostALife()) {
        if (tally.lives == 2) heartControl->SetTwoLife();
        if (tally.lives == 1) heartControl->SetOneLife();
        if (tally.lives == 0) heartControl->SetZeroLife();
    }
    EnemyPicking();
}

void VersusGameManager::Slide(bool retract, float& progress, ImageElement* img, Vec2 hidden,
                              Vec2 shown) {
    if (!motion::Slide(progress, !retract, 5 * DeltaTime(), motion::Ends::Overshoot)) return;
    if (img) img->Object().Rect().anchoredPosition = Lerp(hidden, shown, progress);
}

void VersusGameManager::HandRetractorHandler() {
    Slide(bbotRetract, botRetractLerp, botHandImg, {-handHidePos.x, -handHidePos.y}, botShowPos);
    Slide(btopRetract, topRetractLerp, topHandImg, handHidePos, topShowPos);
}

void VersusGameManager::BackButtonFunction() {
    gamePhase = GAMEPHASE::OVER;
    // A game left from the pause during its entry fade ends there: the rest of the fade
    // would start the first pick behind the end panel.
    if (hiderLerp < 1) hiderLerp = 1;
    endGameMenu->Activate(tally.score);
    if (Sound()) Sound()->PlayBack();
}
