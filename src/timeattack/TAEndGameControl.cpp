/*
 * Shows who won a race and holds back the way out until its fades are over. Activate turns the
 * panel and starts the confetti, Activated resets both fades, and EveryFrame advances them until
 * bFinished is set, which ends the stepping and lets BackButton through to the manager.
 */
#include "timeattack/TAEndGameControl.h"

#include "platform/ImageElement.h"
#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/Motion.h"
#include "round/ParticleSystemManager.h"
#include "timeattack/TimeAttackGameManager.h"

void TAEndGameControl::Activate(bool bBotWin) {
    Object().SetActive(true);
    recFlipper->rotation = (bBotWin ? botWinRot : topWinRot).z;
    if (ParticleSystemManager* confetti = ParticleSystemManager::manager)
        confetti->StartConfetti(bBotWin);
}

void TAEndGameControl::Deactivate() { Object().SetActive(false); }

void TAEndGameControl::BackButton() {
    if (bFinished) taManager->BackButton();
}

void TAEndGameControl::Activated() {
    bFinished = false;
    bgLerp = 0;
    textLerp = 0;
    textOne->colour = trans;
    textTwo->colour = trans;
    bgImg->colour = starBlueTrans;
}

void TAEndGameControl::EveryFrame() {
    if (bFinished) return;
    // The call advances bgLerp and textLerp itself and reports which of them moved, so only those
    // colours are written again.
    motion::Entrance moved = motion::EntranceStep(bgLerp, textLerp, DeltaTime());
    if (moved.background) bgImg->colour = Lerp(starBlueTrans, starBlue, bgLerp);
    if (moved.words) {
        Colour c = Lerp(trans, Colour::White(), textLerp);
        textOne->colour = c;
        textTwo->colour = c;
    }
    // The texts are white after half a second; the back button waits another half.
    if (motion::EntranceDone(textLerp)) bFinished = true;
}
