#include "single/EndGameMenuController.h"

#include <string>

#include "core/ShortMessageManager.h"
#include "menus/MaskController.h"
#include "menus/MenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/Motion.h"
#include "round/ParticleSystemManager.h"
#include "single/AdManager.h"
#include "single/GamePlayManager.h"
#include "sound/AudioManager.h"

EndGameMenuController::~EndGameMenuController() {
    if (AdManager::manager) AdManager::manager->onVideoWatched = nullptr;
}

void EndGameMenuController::Created() {
    anim = Object().Get<AnimationPlayer>();
    // The video this panel offers pays out in a retry here, once it has closed.
    if (AdManager::manager) AdManager::manager->onVideoWatched = [this] { SucessRetry(); };
}

void EndGameMenuController::Activated() {
    bgImg->colour = Colour::Clear();
    bAdReady = AdManager::manager && AdManager::manager->bAdReady();
    ShowRetryLook();
}

bool EndGameMenuController::VideoReadyNow() const {
    return bAdReady && AdManager::manager && AdManager::manager->bAdReady();
}

void EndGameMenuController::ShowRetryLook() {
    retryButtonImg->colour = VideoReadyNow() ? Colour::White() : semiTrans;
}

void EndGameMenuController::SetScore(int score) {
    Object().SetActive(true);
    bActivate = true;
    scoreText->text = "Score\n" + std::to_string(score);
    Open("EndGameRetryIntro");
    int stage = GamePlayManager::manager ? GamePlayManager::manager->getStageNum() : 0;
    if (AudioManager::manager) {
        if (stage == 10)
            AudioManager::manager->PlayWinEndless();
        else
            AudioManager::manager->PlayLose();
    }
}

void EndGameMenuController::SetClear() {
    Object().SetActive(true);
    bActivate = true;
    otherText->text = "STAGE\nCLEARED!";
    if (AudioManager::manager) AudioManager::manager->PlayWin();
    Open("EndGameClearIntro");
}

void EndGameMenuController::Open(const char* state) {
    bRetrying = false;
    bLeaving = false;
    bgLerp = 0;
    bFinish = false;
    bFadingIn = true;
    animString = state;
    if (anim) anim->speed = 1;
}

void EndGameMenuController::EveryFrame() {
    // After a skipped or failed video the service needs a moment before the next one; the
    // button looks dimmed until then. Once a retry is granted it keeps its look as it leaves.
    if (bActivate && !bRetrying) ShowRetryLook();
    if (!bActivate || bFinish) return;
    motion::BackgroundStep(bgLerp, DeltaTime());
    // Fading in, transparent to blue. A retry granted before the fade-in had ended turns it
    // around: the factor runs on with the colours the other way round, so the background
    // fades back out from the mirror of where it stood.
    bgImg->colour = bFadingIn ? Lerp(starBlueTrans, starBlue, bgLerp)
                              : Lerp(starBlue, starBlueTrans, bgLerp);
    if (!motion::BackgroundIn(bgLerp)) return;
    bFinish = true;
    if (!bFadingIn) {
        RetryFunction();
        return;
    }
    if (GamePlayManager::manager && GamePlayManager::manager->bReachedNewHigh &&
        ParticleSystemManager::manager) {
        ParticleSystemManager::manager->StartConfetti(true);
        ParticleSystemManager::manager->StartConfetti(false);
    }
    if (anim) anim->Play(animString);
}

void EndGameMenuController::SetRetry() {
    // A retry under way (the panel sliding out) takes no second video, and a panel on its
    // way back to the menus none at all: nothing would come of it.
    if (bRetrying || bLeaving) return;
    if (VideoReadyNow()) {
        AdManager::manager->ShowRewardedAd();
    } else if (ShortMessageManager::manager) {
        ShortMessageManager::manager->ShowShortMessage("No Ads to show");
    }
}

void EndGameMenuController::PlayOutro() {
    animString = "EndGameRetryOutro";
    if (anim) {
        anim->speed = 2;
        anim->Play(animString);
    }
}

void EndGameMenuController::SucessRetry() {
    PlayOutro();
    bRetrying = true;
    bFadingIn = false;
}

void EndGameMenuController::SetBack() {
    // A retry under way (a video watched for it) is not turned into a way out, and a second
    // press does not start the slide out again.
    if (bRetrying || bLeaving) return;
    bLeaving = true;
    PlayOutro();
}

void EndGameMenuController::FadingOutFunction() {
    if (bRetrying) {
        bgLerp = 0;
        bFadingIn = false;
        bFinish = false;
        if (GamePlayManager::manager) GamePlayManager::manager->BlockerInitialActivate();
        RetryFunction();
    } else {
        menuHandler->ExitGamePage();
        Object().SetActive(false);
    }
}

void EndGameMenuController::RetryFunction() {
    if (GamePlayManager::manager) GamePlayManager::manager->Retrying();
    Object().SetActive(false);
}

void EndGameMenuController::FinishedClearing() {
    menuHandler->ExitGamePage();
    Object().SetActive(false);
}

void EndGameMenuController::CloseGame() {
    if (!bFinish || bLeaving) return;
    bLeaving = true;
    mask->FromGameToMenu();
}

void EndGameMenuController::Deactivate() { Object().SetActive(false); }
