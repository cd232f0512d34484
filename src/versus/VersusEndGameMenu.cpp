#include "versus/VersusEndGameMenu.h"

#include "menus/MenuPageHandler.h"
#include "platform/ImageElement.h"
#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

void VersusEndGameMenu::Activate(int score) {
    Object().SetActive(true);
    if (scoreText) scoreText->text = fin + std::to_string(score);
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
        closerLerp += 2 * dt;
        if (bgImgCloser) bgImgCloser->colour = Lerp(starBlueTrans, starBlue, closerLerp);
        if (closerLerp >= 1) {
            bExiting = false;
            closerLerp = 0;
            if (menuPage) {
                menuPage->Object().SetActive(true);
                menuPage->MultiActivate();
            }
            if (bgImgCloser) bgImgCloser->colour = Colour::Clear();
            if (bgImg) bgImg->colour = Colour::Clear();
            if (scoreText) scoreText->Object().Rect().localScale = {0, 0, 0};
            if (versusPage) versusPage->SetActive(false);
            Object().SetActive(false);
            return;
        }
    }
    if (bFinished) return;
    if (bgLerp < 1) {
        bgLerp += 2 * dt;
        if (bgImg) bgImg->colour = Lerp(starBlueTrans, starBlue, bgLerp);
    }
    if (bgLerp >= 1 && textLerp < 3) {
        textLerp += 2 * dt;
        float t = Clamp01(textLerp);
        if (scoreText) scoreText->Object().Rect().localScale = {t, t, t};
    }
    if (textLerp >= 2) bFinished = true;
}
