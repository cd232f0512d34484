// The round's result marker: a tick for a point, a cross for a miss. Its own object is the
// marker, active only while shown.
#pragma once

#include "platform/Component.h"

class ImageElement;
class Picture;

// "Resulter" (and ShowResulter, HideResulter) kept as the game has always spelt them.
class ResulterHandler : public Component {
  public:
    // Set by the scene builder.
    const Picture* checkMarkSprite = nullptr;
    const Picture* redCrossSprite = nullptr;
    ImageElement* markImage = nullptr;

    // Called by the round engines at the judging (true: the tick) and at the end of a round.
    void ShowResulter(bool bCorrect);
    void HideResulter();
};
