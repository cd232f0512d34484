// The middle hand, drawn by the game each round: slides in from the left.
#pragma once

#include "timeattack/TAHandSlider.h"

class TANPCControl : public TAHandSlider {
  public:
    // Anchored positions, fully hidden and fully shown.
    Vec2 midHidePosition{-300, 8};
    Vec2 midShowPosition{-16, 8};

  protected:
    Vec2 HidePosition() const override { return midHidePosition; }
    Vec2 ShowPosition() const override { return midShowPosition; }
    float Rate() const override { return 5; }
};
