// Sits on the rule-mode menu and forwards the end of its leaving animation to the page.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class SingleMenuPageHandler;

class SingleModePageHandler : public Component {
  public:
    SingleMenuPageHandler* handler = nullptr;  // set by the scene builder

    // Animation event at the end of "SingleModeMenuDisable".
    void OnFinishDisablingAnim();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("handler", handler); }
};
