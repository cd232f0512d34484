// Sits on the multiplayer menu's rule-mode sub-page and forwards the end of its leaving
// animation to the page. (Its entering animation is its player's default state.)
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class MultiMenuPageHandler;

class MultiModePageHandler : public Component {
  public:
    MultiMenuPageHandler* handler = nullptr;  // set by the scene builder

    // Animation event at the end of "MultiModeDisable".
    void OnFinishDisabling();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("handler", handler); }
};
