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
#include "round/HandRules.h"
#include "round/HeartController.h"
#include "round/Motion.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "single/EndGameMenuController.h"
#include "single/GameCharacterManager.h"
#include "single/SidePlayAreaController.h"
#include "sound/AudioManager.h"

GamePlayManager* GamePlayManager::manager = nullptr;

namespace {
AudioManager* Sound() { return AudioManager::manager; }
constexpr Colour kOpaque{1, 1, 1, 1};
constexpr Colour kTransparent{0, 0, 0, 0};
}  // namespace

GamePlayManager::~GamePlayManager() {
    if (manager == this) manager = nullptr;
}

void GamePlayManager::Created() {
    manager = this;
    anim = Object().Get<AnimationPlayer>();
}

void GamePlayManager::Activated() {
    if (Sound()) Sound()->FadeBGM(0.4f);
    // Without a tutorial overlay in the scene there is nothing to wait for.
    if (!TutorialSeen() && TutorialManager::manager) {
        TutorialManager::manager->StartSingleModeTutorial();
        return;
    }
    OnPageEnabled();
}

void GamePlayManager::FirstFrame() {
    // When the first game waits behind its tutorial, the game has not taken its stage yet;
    // the portrait shows the opponent of the stage it was opened with, not a random one.
    int stage = gamePhase == GAMEPHASE::NOTREADY ? setup.stage : stageNumber;
    if (GameCharacterManager::manager)
        GameCharacterManager::manager->Initiate(stage, setup.ModeValue());
}

void GamePlayManager::Deactivated() {
    BlockerInitialActivate();
    endGameMenu->Deactivate();
    if (Sound()) Sound()->FadeBGM(1);
}

void GamePlayManager::OnPageEnabled() {
    gamePhase = GAMEPHASE::GETTINGREADY;
    // What the rounds show and play is made ready over the start sequence's frames.
    GetScene().AskPrepare(Object());
    initialBlocker->SetActive(true);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("Intro");
    }
    tally.lives = 3;
    bBottomRetract = bTopRetract = true;
    bFromRetry = false;
    bReachedNewHigh = false;
    roundClock.Rewind();
    botHandImg->colour = kOpaque;
    if (setup.mode) {
        switch (*setup.mode) {
            case RuleMode::NORMAL:
                SetGameModeNormal();
                break;
            case RuleMode::INVERTED:
                SetGameModeInverted();
                break;
            case RuleMode::MATCH:
                SetGameModeMatch();
                break;
        }
    }
    stageNumber = setup.stage;
    if (stageNumber >= 1) {
        stageText->text = "Stage " + std::to_string(stageNumber);
        scoreText->text = "0/10";
    } else {
        stageText->text = "Endless";
        scoreText->text = std::to_string(0);
    }
    if (GameCharacterManager::manager)
        GameCharacterManager::manager->Initiate(stageNumber, setup.ModeValue());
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

bool GamePlayManager::StageSpeed(int stage, float minSpeedValue, float& out) {
    if (stage == 0) {
        out = minSpeedValue;
        return true;
    }
    if (stage < 1 || stage > 10) return false;
    out = round_tables::kStageSpeeds[stage - 1];
    return true;
}

void GamePlayManager::SetSpeedOnStage() { StageSpeed(stageNumber, minSpeed, tally.speed); }

void GamePlayManager::StartGame() {
    gamePhase = GAMEPHASE::STARTED;
    // The first JAN is a beat away: whatever is not ready yet is made ready now.
    GetScene().PrepareNow();
    roundClock.Restart();
    playerJanKen = JANKENTYPE::NotPicked;
    SetSpeedOnStage();
    // The page's own animation player runs only during the start sequence.
    if (anim && anim->IsActiveAndEnabled()) anim->SetEnabled(false);
    tally.NewGame(/*keepScore=*/bFromRetry);
    initialBlocker->SetActive(false);
    bBottomRetract = bTopRetract = true;
    if (GameCharacterManager::manager) GameCharacterManager::manager->Reset();
}

void GamePlayManager::EveryFrame() {
    InRound();
    BottomHandUpdater();
    TopHandUpdater();
    fillBarImg->SetFillAmount(roundClock.Value());
}

void GamePlayManager::InRound() {
    if (gamePhase != GAMEPHASE::STARTED) return;
    switch (roundClock.Advance(DeltaTime(), tally.speed)) {
        case round_clock::Beat::Jan:
            round_beats::Jan(*midBoxText, *shakerAnim);
            playController->FirstPon();
            botHandImg->colour = kOpaque;
            break;
        case round_clock::Beat::Ken:
            round_beats::Ken(*midBoxText, *shakerAnim);
            break;
        case round_clock::Beat::Pon:
            round_beats::Pon(*midBoxText);
            SetEnemyHand();
            bTopRetract = false;
            if (Sound()) Sound()->PlaySwipe();
            botHandImg->colour = kTransparent;
            if (anim) anim->SetEnabled(false);
            break;
        case round_clock::Beat::PonTwo:
            round_beats::PonTwo(*midBoxText);
            playController->SecondPon();
            bBottomRetract = false;
            if (playerJanKen == JANKENTYPE::NotPicked) {
                botHandImg->colour = kTransparent;
            } else {
                botHandImg->colour = kOpaque;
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

void GamePlayManager::AbandonGame() {
    gamePhase = GAMEPHASE::NOTREADY;
    roundClock.SetPhase(ROUNDPHASE::NOTREADY);
    playerJanKen = JANKENTYPE::NotPicked;
    resultHandler->HideResulter();
    playController->SecondPon();  // the hand buttons close, as between rounds
    playController->Reset();
    midBoxText->text.clear();
}

void GamePlayManager::SetEnemyHand() {
    int r = GetScene().GetPlatform().random.Range(1, 4);
    if (r == 1) {
        enemyJanKen = JANKENTYPE::ROCK;
        topHandImg->picture = redRockTop;
    } else if (r == 2) {
        enemyJanKen = JANKENTYPE::PAPER;
        topHandImg->picture = redPaperTop;
    } else if (r == 3) {
        enemyJanKen = JANKENTYPE::SCISSORS;
        topHandImg->picture = redScissorTop;
    }
}

void GamePlayManager::SetPlayerRock() {
    playController->SelectRock();
    playerJanKen = JANKENTYPE::ROCK;
    botHandImg->picture = blueRockBot;
}

void GamePlayManager::SetPlayerPaper() {
    playController->SelectPaper();
    playerJanKen = JANKENTYPE::PAPER;
    botHandImg->picture = bluePaperBot;
}

void GamePlayManager::SetPlayerScissor() {
    playController->SelectScissor();
    playerJanKen = JANKENTYPE::SCISSORS;
    botHandImg->picture = blueScissorBot;
}

void GamePlayManager::SetGameModeNormal() {
    gameMode = GAMEMODE::NORMAL;
    modeText->text = rule_mode::Name(gameMode);
}

void GamePlayManager::SetGameModeInverted() {
    gameMode = GAMEMODE::INVERTED;
    modeText->text = rule_mode::Name(gameMode);
}

void GamePlayManager::SetGameModeMatch() {
    gameMode = GAMEMODE::MATCH;
    modeText->text = rule_mode::Name(gameMode);
}

bool GamePlayManager::Scores(GAMEMODE m, JANKENTYPE p, JANKENTYPE e) {
    return hand_rules::Scores(m, p, e);
}

void GamePlayManager::CheckResult() {
    // Only endless games quicken with each point; a stage keeps its speed.
    if (tally.Judge(gameMode, playerJanKen, enemyJanKen, /*quickens=*/stageNumber == 0))
        WinFunction();
    else
        LoseFunction();
    // The last round: the end panel is made ready while its result shows.
    if (tally.Over() || (stageNumber != 0 && tally.score >= 10))
        GetScene().AskPrepare(endGameMenu->Object());
}

void GamePlayManager::SetScoreText() {
    std::string text = std::to_string(tally.score);
    if (stageNumber != 0) text += "/10";
    scoreText->text = text;
}

void GamePlayManager::WinFunction() {
    if (Sound()) Sound()->PlayCorrect();
    SetScoreText();
    resultHandler->ShowResulter(true);
    if (GameCharacterManager::manager) GameCharacterManager::manager->Lose();
}

void GamePlayManager::LoseFunction() {
    if (Sound()) Sound()->PlayWrong();
    resultHandler->ShowResulter(false);
    if (GameCharacterManager::manager) GameCharacterManager::manager->Win();
}

void GamePlayManager::EndOfRound() {
    resultHandler->HideResulter();
    AfterResultFunction();
    if (stageNumber != 0 && tally.score >= 10) {
        roundClock.SetPhase(ROUNDPHASE::CLEARING);
        endGameMenu->SetClear();
        SavingScore();
        return;
    }
    StartNextRound();
    playController->Reset();
    bBottomRetract = bTopRetract = true;
}

void GamePlayManager::AfterResultFunction() {
    if (tally.Over()) {
        GetScene().GetPlatform().log.Line("Game Over");
        gamePhase = GAMEPHASE::OVER;
        endGameMenu->SetScore(tally.score);
        SavingScore();
    } else if (tally.LostALife()) {
        if (tally.lives == 2)
            heartControl->SetTwoLife();
        else if (tally.lives == 1)
            heartControl->SetOneLife();
        else if (tally.lives == 0)
            heartControl->SetZeroLife();
    }
}

void GamePlayManager::StartNextRound() {
    if (gamePhase == GAMEPHASE::OVER) return;
    roundClock.Restart();
    gamePhase = GAMEPHASE::STARTED;
    botHandImg->colour = kTransparent;
    playerJanKen = JANKENTYPE::NotPicked;
    if (GameCharacterManager::manager) GameCharacterManager::manager->Reset();
}

void GamePlayManager::BottomHandUpdater() {
    motion::Slide(bottomHandLerp, bBottomRetract, DeltaTime() * handLerpSpeed,
                  motion::Ends::Clamped);
    botHandRec->anchoredPosition = Lerp(botTarget, botInit, bottomHandLerp);
}

void GamePlayManager::TopHandUpdater() {
    motion::Slide(topHandLerp, bTopRetract, DeltaTime() * handLerpSpeed, motion::Ends::Clamped);
    topHandRec->anchoredPosition = Lerp(topTarget, topInit, topHandLerp);
}

void GamePlayManager::SavingScore() {
    GameManager* gm = GameManager::manager;
    if (!gm) return;
    SaveData& data = gm->saveData;
    if (stageNumber == 0) {
        int32_t* best = gameMode == GAMEMODE::INVERTED ? &data.scoreInvertedEndless
                        : gameMode == GAMEMODE::MATCH  ? &data.scoreMatchEndless
                                                       : &data.scoreNormalEndless;
        if (tally.score > *best) {
            *best = tally.score;
            bReachedNewHigh = true;
        }
    } else if (stageNumber >= 1 && stageNumber <= 10) {
        auto& stages = gameMode == GAMEMODE::INVERTED ? data.singleInvertScores
                       : gameMode == GAMEMODE::MATCH  ? data.singleMatchScores
                                                      : data.singleNormalScores;
        int32_t& best = stages[static_cast<size_t>(stageNumber - 1)];
        if (tally.score > best) best = tally.score;
    }
    if (stageNumber != 0 && tally.score == 10) bReachedNewHigh = true;
    gm->SaveData();
}

void GamePlayManager::Retrying() {
    playerJanKen = JANKENTYPE::NotPicked;
    gamePhase = GAMEPHASE::GETTINGREADY;
    roundClock.SetPhase(ROUNDPHASE::NOTREADY);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("Intro");
    }
    heartControl->SetThreeLife();
    GetScene().GetPlatform().log.Line("Start Retry");
    bFromRetry = true;
    roundClock.Rewind();
    bBottomRetract = bTopRetract = true;
    botHandImg->colour = kOpaque;
    topHandImg->colour = kOpaque;
    playController->Reset();
    if (anim) anim->Evaluate();
}

void GamePlayManager::BlockerInitialActivate() {
    initialBlocker->SetActive(true);
}
