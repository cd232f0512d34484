// Sits on the multiplayer menu's game-kind sub-page: plays its entering animation when shown
// and forwards the end of its leaving animation to the page.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class MultiMenuPageHandler;

class MultiMainPageHandler : public Component {
  public:
    MultiMenuPageHandler* multiMenuHandler = nullptr;  // set by the scene builder

    // Animation event at the end of "MultiMainDisable".
    void OnFinishDisabling();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("multiMenuHandler", multiMenuHandler); }

  protected:
    void Created() override;
    void Activated() override;

  private:
    AnimationPlayer* anim = nullptr;  // on the same object
};
