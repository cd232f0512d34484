// Sits on the single-player menus' title group and forwards the end of its leaving
// animation to the page.
#pragma once

#include "platform/Component.h"

class SingleMenuPageHandler;

class TitleGroupPageHandler : public Component {
  public:
    SingleMenuPageHandler* handler = nullptr;  // set by the scene builder

    // Animation event at the end of "TitleGroupDisable".
    void OnFinishDisabling();
};
