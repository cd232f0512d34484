// A hand picture that slides between a hidden and a shown position: the design shared by the
// time-attack page's three hands (the top player's, the bottom player's and the drawn middle
// hand). Each kind sets its own positions and rate.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class ImageElement;
class Picture;
class RectElement;

class TAHandSlider : public Component {
  public:
    // Set by the scene builder: the picture shown whenever the slider is activated.
    const Picture* rockHand = nullptr;
    // Set by the scene builder for a player's hand in that player's colour: the engine deals
    // one set of hand pictures (enginePictures, rock, paper, scissors), and this hand shows
    // its own picture of the same hand in their place. Unset, it shows what it is given.
    const Picture* enginePictures[3] = {};
    const Picture* ownPictures[3] = {};

    // Called by the time-attack engine.
    // Moves in with the current picture.
    void ShowHand();
    // Moves out.
    void HideHand();
    // Moves in with a new picture, shown at once (even while the slider is still sliding out).
    void SetHand(const Picture* spr);

    // Read by tests: 0 hidden, 1 shown (may overshoot a little past either end).
    float LerpVal() const { return lerpVal; }
    bool Retracted() const { return bRetracted; }

  protected:
    virtual Vec2 HidePosition() const = 0;
    virtual Vec2 ShowPosition() const = 0;
    // Slide progress per second.
    virtual float Rate() const = 0;

    void Created() override;
    void Activated() override;
    void EveryFrame() override { Retracting(); }

  private:
    void Retracting();
    const Picture* Own(const Picture* given) const;

    RectElement* rec = nullptr;
    ImageElement* img = nullptr;
    bool bRetracted = false;
    float lerpVal = 0;
};
