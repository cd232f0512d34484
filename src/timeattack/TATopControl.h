// The top player's hand: slides in from above (from under the top player's band).
#pragma once

#include "timeattack/TAHandSlider.h"

class TATopControl : public TAHandSlider {
  public:
    // Anchored positions, fully hidden and fully shown.
    Vec2 topHidePosition{0, 320};
    Vec2 topShowPosition{0, -100};

  protected:
    Vec2 HidePosition() const override { return topHidePosition; }
    Vec2 ShowPosition() const override { return topShowPosition; }
    float Rate() const override { return 4; }
};
