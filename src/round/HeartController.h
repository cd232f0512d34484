// The three hearts of a game page: each call plays the animation state that draws the
// remaining lives.
#pragma once

#include "platform/Component.h"

class AnimationPlayer;

class HeartController : public Component {
  public:
    // Called by the round engines when lives change (and on a retry).
    void SetThreeLife();
    void SetTwoLife();
    void SetOneLife();
    void SetZeroLife();

  protected:
    void Created() override;
    // Every time a game page is shown its hearts start full.
    void Activated() override;

  private:
    void Play(const char* state);
    AnimationPlayer* anim = nullptr;  // on the same object
};
