// The panel that closes a time-attack game: turned to face the winner (upside down for the
// player across the device), confetti from the winner's edge, the background and then the two
// texts fade in, and from then on its back button leaves the game.
#pragma once

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class ImageElement;
class RectElement;
class TextLabel;
class TimeAttackGameManager;

class TAEndGameControl : public Component {
  public:
    // Set by the scene builder.
    ImageElement* bgImg = nullptr;
    TextLabel* textOne = nullptr;
    TextLabel* textTwo = nullptr;
    TimeAttackGameManager* taManager = nullptr;
    RectElement* recFlipper = nullptr;

    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
    Colour trans{1, 1, 1, 0};
    // Rotations in degrees (about the axis out of the screen).
    Vec3 botWinRot{0, 0, 0};
    Vec3 topWinRot{0, 0, 180};

    // Called by the engine when a player reached ten points (true: the bottom player won).
    void Activate(bool bBotWin);
    // Called by the engine when its page is left.
    void Deactivate();
    // The panel's back button: leaves the game once the fades are done, does nothing before.
    void BackButton();

    // Read by tests.
    bool Finished() const { return bFinished; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("bgImg", bgImg);
        w.Need("textOne", textOne);
        w.Need("textTwo", textTwo);
        w.Need("taManager", taManager);
        w.Need("recFlipper", recFlipper);
    }

  protected:
    void Activated() override;
    void EveryFrame() override;

  private:
    bool bFinished = false;
    float bgLerp = 0;
    float textLerp = 0;
};
