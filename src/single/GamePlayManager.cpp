/*
 * Drives a single-player game on its page: each frame it steps `round`, and the events that come
 * back become text, pictures, sounds or calls to a panel. Opening the page prepares the round and
 * plays the "Intro" animation, whose events put up READY and GO and end in StartGame; from there
 * ShowEvent runs the show. The hands are moved indirectly: events flip the two retract flags, and
 * EveryFrame slides the hands after them. SetUp has to come before the page opens, since
 * OnPageEnabled hands `setup` to the round.
 */
#include "single/GamePlayManager.h"

#include <string>

#include "core/GameManager.h"
#include "menus/TutorialManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/HeartController.h"
#include "round/Motion.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "single/EndGameMenuController.h"
#include "single/GameCharacterManager.h"
#include "single/SidePlayAreaController.h"
#include "sound/AudioManager.h"

GamePlayManager* GamePlayManager::manager = nullptr;

using round_events::Event;

namespace {
// Either manager may be absent, so each use of these two tests for null first.
AudioManager* Sound() { return AudioManager::manager; }
GameCharacterManager* Portrait() { return GameCharacterManager::manager; }
constexpr Colour kOpaque{1, 1, 1, 1};
constexpr Colour kTransparent{0, 0, 0, 0};
}  // namespace

GamePlayManager::~GamePlayManager() {
    // Cleared only while it still points here, so destroying an old engine does not unhook a newer
    // one that has taken its place.
    if (manager == this) manager = nullptr;
}

void GamePlayManager::Created() {
    manager = this;
    anim = Object().Get<AnimationPlayer>();
    random = &GetScene().GetPlatform().random;
}

void GamePlayManager::Activated() {
    if (Sound()) Sound()->FadeBGM(0.4f);
    // Without a tutorial overlay in the scene there is nothing to wait for.
    if (!TutorialSeen() && TutorialManager::manager) {
        // The round stays unprepared behind the tutorial; OnPageEnabled runs when that closes.
        TutorialManager::manager->StartSingleModeTutorial();
        return;
    }
    OnPageEnabled();
}

void GamePlayManager::FirstFrame() {
    // When the first game waits behind its tutorial, the game has not taken its stage yet;
    // the portrait shows the opponent of the stage it was opened with, not a random one.
    int stage = round.Phase() == GAMEPHASE::NOTREADY ? setup.stage : round.Stage();
    if (Portrait()) Portrait()->Initiate(stage, setup.ModeValue());
}

void GamePlayManager::Deactivated() {
    BlockerInitialActivate();
    endGameMenu->Deactivate();
    if (Sound()) Sound()->FadeBGM(1);
}

void GamePlayManager::OnPageEnabled() {
    // A wait left from an earlier opening would let EveryFrame call StartGame before this intro
    // has reached its end.
    waitingToStart = false;
    // Prepare comes first because the labels below read the stage and mode back from the round.
    round.Prepare(setup);
    // What the rounds show and play is made ready over the start sequence's frames.
    GetScene().AskPrepare(Object());
    initialBlocker->SetActive(true);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("Intro");
    }
    bBottomRetract = bTopRetract = true;
    bReachedNewHigh = false;
    botHandImg->colour = kOpaque;
    if (setup.mode) ShowMode();
    // The scores this game can show are made ready with the page: out of ten in a stage, on
    // from 0 in the endless game.
    scoreText->alsoSays = round_beats::ScoreTexts(round.Stage() >= 1);
    if (round.Stage() >= 1) {
        stageText->text = "Stage " + std::to_string(round.Stage());
        scoreText->text = "0/10";
    } else {
        stageText->text = "Endless";
        scoreText->text = std::to_string(0);
    }
    if (Portrait()) Portrait()->Initiate(round.Stage(), setup.ModeValue());
}

void GamePlayManager::SetTextReady() {
    midBoxText->text = "READY";
    midBoxText->fontSize = 150;
    if (Sound()) Sound()->PlayReady();
}

void GamePlayManager::SetTextGo() {
    midBoxText->text = "GO !";
    midBoxText->fontSize = 250;
    if (Sound()) Sound()->PlayGo();
}

void GamePlayManager::SetEmptyText() {
    midBoxText->text.clear();
}

// Called by the intro's event and then again by EveryFrame on each frame of a wait. The timer is
// zeroed only on the first of these calls, so the waiting adds up: with `waited` at 2.99, a frame
// of 0.02 s makes it 3.01 and the round starts even though the scene is still preparing.
void GamePlayManager::StartGame() {
    if (!waitingToStart) waited = 0;
    if (GetScene().Preparing() && waited < kLongestWait) {
        waitingToStart = true;
        return;
    }
    waitingToStart = false;
    round.Start();
    // The first JAN is a beat away: whatever is not ready yet is made ready now.
    GetScene().PrepareNow();
    // The page's own animation player runs only during the start sequence.
    if (anim && anim->IsActiveAndEnabled()) anim->SetEnabled(false);
    initialBlocker->SetActive(false);
    bBottomRetract = bTopRetract = true;
    if (Portrait()) Portrait()->Reset();
}

void GamePlayManager::EveryFrame() {
    float dt = DeltaTime();
    if (waitingToStart) {
        waited += dt;
        StartGame();
    }
    InRound(dt);
    BottomHandUpdater(dt);
    TopHandUpdater(dt);
    fillBarImg->SetFillAmount(round.Clock());
}

void GamePlayManager::InRound(float dt) {
    for (Event e : round.Step(dt, *random)) ShowEvent(e);
}

void GamePlayManager::ShowEvent(Event e) {
    switch (e) {
        case Event::Jan:
            round_beats::Jan(*midBoxText, *shakerAnim);
            playController->FirstPon();
            botHandImg->colour = kOpaque;
            break;
        case Event::Ken:
            round_beats::Ken(*midBoxText, *shakerAnim);
            break;
        case Event::Pon:
            round_beats::Pon(*midBoxText);
            ShowEnemyHand();  // the hand the step drew
            bTopRetract = false;
            if (Sound()) Sound()->PlaySwipe();
            // The player's hand turns invisible while only the opponent's slides in; PonTwo brings
            // it out, and RevealPick is told whether anything was picked.
            botHandImg->colour = kTransparent;
            if (anim) anim->SetEnabled(false);
            break;
        case Event::PonTwo:
            round_beats::PonTwo(*midBoxText);
            playController->SecondPon();
            bBottomRetract = false;
            round_beats::RevealPick(*botHandImg, round.PlayerHand() != JANKENTYPE::NotPicked);
            break;
        case Event::Hit:
        case Event::Miss:
        case Event::NoPick:
            CheckResult(e);
            break;
        case Event::RoundOver:
            resultHandler->HideResulter();
            break;
        case Event::GameOver:
        case Event::LifeLost:
            AfterResultFunction(e);
            break;
        case Event::StageCleared:
            endGameMenu->SetClear();
            SavingScore();
            break;
        case Event::NextRound:
            StartNextRound();
            break;
        case Event::HandsOut:
            playController->Reset();
            bBottomRetract = bTopRetract = true;
            break;
        case Event::TopPlayerTurn:
        case Event::Fading:
        case Event::HiderGone:
        case Event::Ready:
        case Event::Go:
        case Event::RoundsBegin:
        case Event::Left:
            break;  // the two-player games'
    }
}

void GamePlayManager::AbandonGame() {
    round.Abandon();
    resultHandler->HideResulter();
    playController->SecondPon();  // the hand buttons close, as between rounds
    playController->Reset();
    midBoxText->text.clear();
}

void GamePlayManager::SetEnemyHand() {
    round.DrawShownHand(*random);
    ShowEnemyHand();
}

void GamePlayManager::ShowEnemyHand() {
    const Picture* pictures[3] = {redRockTop, redPaperTop, redScissorTop};
    int e = hand::Number(round.ShownHand());
    // Scissors, number 3, take pictures[2]; a number outside 1 to 3, such as 0 for no hand, keeps
    // the picture already up.
    if (e >= 1 && e <= 3) topHandImg->picture = pictures[e - 1];
}

void GamePlayManager::ShowPick(JANKENTYPE pick) {
    round.Pick(pick);
    const Picture* pictures[3] = {blueRockBot, bluePaperBot, blueScissorBot};
    // There is no range test here: the three callers pass real hands only, and a pick numbered 0
    // would read in front of the array.
    botHandImg->picture = pictures[hand::Number(pick) - 1];
}

void GamePlayManager::SetPlayerRock() {
    playController->SelectRock();
    ShowPick(JANKENTYPE::ROCK);
}

void GamePlayManager::SetPlayerPaper() {
    playController->SelectPaper();
    ShowPick(JANKENTYPE::PAPER);
}

void GamePlayManager::SetPlayerScissor() {
    playController->SelectScissor();
    ShowPick(JANKENTYPE::SCISSORS);
}

void GamePlayManager::SetGameModeNormal() {
    round.SetMode(GAMEMODE::NORMAL);
    ShowMode();
}

void GamePlayManager::SetGameModeInverted() {
    round.SetMode(GAMEMODE::INVERTED);
    ShowMode();
}

void GamePlayManager::SetGameModeMatch() {
    round.SetMode(GAMEMODE::MATCH);
    ShowMode();
}

void GamePlayManager::ShowMode() { modeText->text = rule_mode::Name(round.Mode()); }

void GamePlayManager::SetScoreText() {
    std::string text = std::to_string(round.Score());
    // A score of 7 reads "7/10" in a stage and "7" in the endless game, which is stage 0.
    if (round.Stage() != 0) text += "/10";
    scoreText->text = text;
}

// NoPick is judged like Miss: whatever is not a Hit takes the losing path.
void GamePlayManager::CheckResult(Event judged) {
    if (judged == Event::Hit)
        WinFunction();
    else
        LoseFunction();
    // The last round: the end panel is made ready while its result shows.
    if (round.LastRound()) GetScene().AskPrepare(endGameMenu->Object());
}

void GamePlayManager::WinFunction() {
    if (Sound()) Sound()->PlayCorrect();
    SetScoreText();
    resultHandler->ShowResulter(true);
    if (Portrait()) Portrait()->Lose();
}

void GamePlayManager::LoseFunction() {
    if (Sound()) Sound()->PlayWrong();
    resultHandler->ShowResulter(false);
    if (Portrait()) Portrait()->Win();
}

// GameOver returns before the hearts, so they change only for LifeLost. Losing the first of three
// lives leaves Lives at 2 and shows two hearts.
void GamePlayManager::AfterResultFunction(Event e) {
    if (e == Event::GameOver) {
        GetScene().GetPlatform().log.Line("Game Over");
        endGameMenu->SetScore(round.Score());
        // Saving follows the panel call, so this game's best can raise bReachedNewHigh only after
        // SetScore has returned.
        SavingScore();
        return;
    }
    // A life went: the hearts show what is left.
    if (round.Lives() == 2)
        heartControl->SetTwoLife();
    else if (round.Lives() == 1)
        heartControl->SetOneLife();
    else if (round.Lives() == 0)
        heartControl->SetZeroLife();
}

void GamePlayManager::StartNextRound() {
    botHandImg->colour = kTransparent;
    if (Portrait()) Portrait()->Reset();
}

// The lerp runs from 0 at botTarget, in play, to 1 at botInit, withdrawn; halfway, y is (120 -
// 320) / 2 = -100. The step is scaled by dt, so the speed of the slide does not hang on the frame
// rate.
void GamePlayManager::BottomHandUpdater(float dt) {
    motion::Slide(bottomHandLerp, bBottomRetract, dt * handLerpSpeed,
                  motion::Ends::Clamped);
    botHandRec->anchoredPosition = Lerp(botTarget, botInit, bottomHandLerp);
}

void GamePlayManager::TopHandUpdater(float dt) {
    motion::Slide(topHandLerp, bTopRetract, dt * handLerpSpeed, motion::Ends::Clamped);
    topHandRec->anchoredPosition = Lerp(topTarget, topInit, topHandLerp);
}

// Without a GameManager nothing is kept and the flag stays as it is. SaveData is called even when
// there is no new best. The flag is only raised here and lowered in OnPageEnabled, so a best
// reached before a retry still counts after it.
void GamePlayManager::SavingScore() {
    GameManager* gm = GameManager::manager;
    if (!gm) return;
    if (round.KeepBest(gm->saveData)) bReachedNewHigh = true;
    gm->SaveData();
}

// Unlike OnPageEnabled, this does not call Prepare and leaves the score label alone. The intro
// plays again, and its StartGame event sets the round going once more.
void GamePlayManager::Retrying() {
    waitingToStart = false;
    round.Retry();
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("Intro");
    }
    heartControl->SetThreeLife();
    GetScene().GetPlatform().log.Line("Start Retry");
    bBottomRetract = bTopRetract = true;
    botHandImg->colour = kOpaque;
    topHandImg->colour = kOpaque;
    playController->Reset();
    if (anim) anim->Evaluate();
}

void GamePlayManager::BlockerInitialActivate() {
    initialBlocker->SetActive(true);
}
