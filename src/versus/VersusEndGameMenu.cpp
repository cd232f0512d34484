/*
 * Runs the end panel in two timed stretches driven by EveryFrame: an entrance that fades the
 * background and grows the score text, then, after BackButton, a cover fade that ends in the menu.
 * Activated rewinds the progress of both. bFinished separates them: once set, it stops the
 * entrance steps and lets the back button through.
 */
#include "versus/VersusEndGameMenu.h"

#include "menus/MenuPageHandler.h"
#include "platform/ImageElement.h"
#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/Motion.h"

void VersusEndGameMenu::Activate(int score) {
    Object().SetActive(true);
    scoreText->text = fin + std::to_string(score);
}

void VersusEndGameMenu::Activated() {
    bFinished = false;
    bExiting = false;
    bgLerp = textLerp = closerLerp = 0;
}

void VersusEndGameMenu::BackButton() {
    // A second press while the panel is being left would start the cover's fade again.
    if (!bFinished || bExiting) return;
    bExiting = true;
    closerLerp = 0;
}

void VersusEndGameMenu::EveryFrame() {
    float dt = DeltaTime();
    if (bExiting) {
        // Progress runs at twice the frame time, so the cover takes half a second: after 0.25 s
        // closerLerp is 0.5.
        closerLerp += 2 * dt;
        bgImgCloser->colour = Lerp(starBlueTrans, starBlue, closerLerp);
        if (closerLerp >= 1) {
            bExiting = false;
            closerLerp = 0;
            menuPage->Object().SetActive(true);
            menuPage->MultiActivate();
            // Activated rewinds only flags and progress, so the images and the text are blanked
            // here for the next entrance.
            bgImgCloser->colour = Colour::Clear();
            bgImg->colour = Colour::Clear();
            scoreText->Object().Rect().localScale = {0, 0, 0};
            versusPage->SetActive(false);
            Object().SetActive(false);
            return;
        }
    }
    if (bFinished) return;
    motion::Entrance moved = motion::EntranceStep(bgLerp, textLerp, dt);
    if (moved.background) bgImg->colour = Lerp(starBlueTrans, starBlue, bgLerp);
    if (moved.words) {
        float t = Clamp01(textLerp);
        scoreText->Object().Rect().localScale = {t, t, t};
    }
    if (motion::EntranceDone(textLerp)) bFinished = true;
}
