// The round's result marker: a tick for a point, a cross for a miss. Its own object is the
// marker, active only while shown.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class Picture;

// "Resulter" (and ShowResulter, HideResulter) kept as the game has always spelt them.
class ResulterHandler : public Component {
  public:
    // Set by the scene builder.
    const Picture* checkMarkSprite = nullptr;
    const Picture* redCrossSprite = nullptr;
    ImageElement* markImage = nullptr;
    // Checked when the scene is built (the two pictures are not: one left null shows nothing).
    void Needs(Wiring& w) const override {
        w.Need("markImage", markImage);
    }


    // Called by the round engines at the judging (true: the tick) and at the end of a round.
    void ShowResulter(bool bCorrect);
    void HideResulter();
};
