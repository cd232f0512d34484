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

using round_events::Event;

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
    round.ClearRound();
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
    round.Prepare(setup);
    fillBarImg->SetFillAmount(0);
    scoreText->text = "0";
}

void VersusGameManager::EveryFrame() {
    // The hands slide first: the fade and the turn it ends in touch neither hand, and the
    // beats that send a hand out or in take effect from the next frame's slide.
    float dt = DeltaTime();
    HandRetractorHandler(dt);
    JanKenNing(dt);
}

void VersusGameManager::JanKenNing(float dt) {
    bool beatsRun = round.Phase() == GAMEPHASE::JANKENING;
    round_events::Events events = round.Step(dt, TutorialSeen());
    if (beatsRun) fillBarImg->SetFillAmount(round.Clock());
    for (Event e : events) ShowEvent(e);
}

void VersusGameManager::ShowEvent(Event e) {
    switch (e) {
        case Event::Fading:
            HiderAdjuster();
            break;
        case Event::TopPlayerTurn:
            EnemyPicking();
            break;
        case Event::Jan:
            round_beats::Jan(*midBoxText, *shakerAnim);
            botHandImg->colour = Colour::Clear();
            botControl->SetBlocker(false);
            break;
        case Event::Ken:
            round_beats::Ken(*midBoxText, *shakerAnim);
            break;
        case Event::Pon:
            round_beats::Pon(*midBoxText);
            ShowTopHand();
            btopRetract = false;
            if (Sound()) Sound()->PlaySwipe();
            break;
        case Event::PonTwo:
            round_beats::PonTwo(*midBoxText);
            bbotRetract = false;
            botControl->SetBlocker(true);
            // Without a pick the hand stays as clear as JAN left it.
            round_beats::RevealPick(*botHandImg, round.BottomHand() != JANKENTYPE::NotPicked);
            break;
        case Event::Hit:
        case Event::Miss:
        case Event::NoPick:
            CheckResult(e);
            break;
        case Event::RoundOver:
            ClearRound();
            break;
        case Event::GameOver:
        case Event::LifeLost:
            AfterResultFunction(e);
            break;
        case Event::StageCleared:
        case Event::NextRound:
        case Event::HandsOut:
            break;  // the single-player game's
        case Event::HiderGone:
        case Event::Ready:
        case Event::Go:
        case Event::RoundsBegin:
        case Event::Left:
            break;  // time attack's
    }
}

void VersusGameManager::HiderAdjuster() {
    initBlocker->colour = Lerp(starBlue, starBlueTrans, round.HiderProgress());
    // Faded away: it no longer keeps fingers off the page.
    if (round.HiderProgress() >= 1) initBlocker->raycastTarget = false;
}

void VersusGameManager::EnemyPicking() {
    topControl->Selecting();
    Show(backButtonBlocker, false);
}

void VersusGameManager::EnemyPickButton(int n) {
    // The hand picture is set when it slides in at PON: set now, it would show the new pick
    // on the last round's hand while that one is still sliding out.
    round.EnemyPick(n);
    topControl->Confirming();
    if (Sound()) Sound()->PlayInGameButton();
}

void VersusGameManager::EnemyBackToPicking() {
    topControl->Selecting();
    if (Sound()) Sound()->PlayBack();
}

void VersusGameManager::EnemyConfirm() {
    topControl->Waiting();
    round.Confirm();
    Show(backButtonBlocker, true);
    // The round's JAN is a beat away: whatever is not ready yet is made ready now.
    GetScene().PrepareNow();
}

void VersusGameManager::PlayerPickButton(int n) {
    const Picture* pictures[3] = {handRockSprite, handPaperSprite, handScissorSprite};
    JANKENTYPE h = round.Pick(n);
    if (h == JANKENTYPE::ROCK) botControl->SelectRock();
    if (h == JANKENTYPE::PAPER) botControl->SelectPaper();
    if (h == JANKENTYPE::SCISSORS) botControl->SelectScissor();
    if (h != JANKENTYPE::NotPicked) botHandImg->picture = pictures[hand::Number(h) - 1];
    if (Sound()) Sound()->PlayInGameButton();
}

void VersusGameManager::ShowTopHand() {
    const Picture* pictures[3] = {topRockSprite, topPaperSprite, topScissorSprite};
    int e = hand::Number(round.TopHand());
    if (e >= 1 && e <= 3) topHandImg->picture = pictures[e - 1];
}

void VersusGameManager::CheckResult(Event judged) {
    if (judged == Event::Hit)
        WinFunction();
    else
        LoseFunction();
    // The last round: the end panel is made ready while its result shows.
    if (round.LastRound()) GetScene().AskPrepare(endGameMenu->Object());
}

void VersusGameManager::WinFunction() {
    if (Sound()) Sound()->PlayCorrect();
    scoreText->text = std::to_string(round.Score());
    resultHandler->ShowResulter(true);
}

void VersusGameManager::LoseFunction() {
    if (Sound()) Sound()->PlayWrong();
    resultHandler->ShowResulter(false);
}

void VersusGameManager::ClearRound() {
    botControl->Reset();
    resultHandler->HideResulter();
    btopRetract = bbotRetract = true;
}

void VersusGameManager::AfterResultFunction(Event e) {
    if (e == Event::GameOver) {
        endGameMenu->Activate(round.Score());
        if (Sound()) Sound()->PlayWinEndless();
        return;
    }
    // A life went: the hearts show what is left.
    if (round.Lives() == 2) heartControl->SetTwoLife();
    if (round.Lives() == 1) heartControl->SetOneLife();
    if (round.Lives() == 0) heartControl->SetZeroLife();
}

void VersusGameManager::Slide(float dt, bool retract, float& progress, ImageElement* img,
                              Vec2 hidden, Vec2 shown) {
    if (!motion::Slide(progress, !retract, 5 * dt, motion::Ends::Overshoot)) return;
    if (img) img->Object().Rect().anchoredPosition = Lerp(hidden, shown, progress);
}

void VersusGameManager::HandRetractorHandler(float dt) {
    Slide(dt, bbotRetract, botRetractLerp, botHandImg, {-handHidePos.x, -handHidePos.y},
          botShowPos);
    Slide(dt, btopRetract, topRetractLerp, topHandImg, handHidePos, topShowPos);
}

void VersusGameManager::BackButtonFunction() {
    // A game left from the pause during its entry fade ends there: the rest of the fade
    // would start the first pick behind the end panel.
    round.EndGame();
    endGameMenu->Activate(round.Score());
    if (Sound()) Sound()->PlayBack();
}
