// The bottom player's hand: slides in from below (from under the bottom player's band).
#pragma once

#include "timeattack/TAHandSlider.h"

class TABotControl : public TAHandSlider {
  public:
    // Anchored positions, fully hidden and fully shown.
    Vec2 botHidePosition{0, -320};
    Vec2 botShowPosition{0, 100};

  protected:
    Vec2 HidePosition() const override { return botHidePosition; }
    Vec2 ShowPosition() const override { return botShowPosition; }
    float Rate() const override { return 4; }
};
