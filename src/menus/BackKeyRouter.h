// The platform's back key (Escape on a desktop, the back key on Android) presses the back
// button of the page on screen. Buttons are tried in the order they were added, topmost
// page first; the first one that is shown gets the click, if a finger could press it there.
#pragma once

#include <vector>

#include "platform/Component.h"

class ButtonElement;
class SceneObject;

class BackKeyRouter : public Component {
  public:
    // Set by the scene builder, topmost page first.
    std::vector<ButtonElement*> backButtons;
    // Pressed when no back button was (none is shown, or the first shown is covered): the
    // game pages' pause buttons, so the key pauses a round.
    std::vector<ButtonElement*> fallbacks;
    // While any of these is shown (the full-screen cover), the key does nothing.
    std::vector<SceneObject*> blockers;

    void Add(ButtonElement* button) { backButtons.push_back(button); }
    // Presses the back button of the page on screen; false when no page has one.
    bool PressBack();

  protected:
    void EveryFrame() override;
};
