// The panel that closes a versus game: a blue background fades in over the game, then
// "FINISHED WITH SCORE" and the score grow from nothing; once they have stood a moment its
// back button fades a second cover in and returns to the multiplayer menu.
#pragma once

#include <string>

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class ImageElement;
class MenuPageHandler;
class SceneObject;
class TextLabel;

class VersusEndGameMenu : public Component {
  public:
    // Set by the scene builder.
    ImageElement* bgImg = nullptr;
    ImageElement* bgImgCloser = nullptr;
    TextLabel* scoreText = nullptr;
    SceneObject* versusPage = nullptr;
    MenuPageHandler* menuPage = nullptr;

    // Called by the versus engine when a game ends: shows the panel with the score.
    void Activate(int score);
    // The panel's back button: works once the message is fully shown.
    void BackButton();

    bool Finished() const { return bFinished; }
    bool Exiting() const { return bExiting; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("bgImg", bgImg);
        w.Need("bgImgCloser", bgImgCloser);
        w.Need("scoreText", scoreText);
        w.Need("versusPage", versusPage);
        w.Need("menuPage", menuPage);
    }

  protected:
    void Activated() override;
    void EveryFrame() override;

  private:
    bool bFinished = false;
    bool bExiting = false;
    float bgLerp = 0, textLerp = 0, closerLerp = 0;
    const std::string fin = "FINISHED\nWITH SCORE\n\n";
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
};
