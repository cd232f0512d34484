// The platform's back key (Escape on a desktop, the back key on Android) presses the back
// button of the page on screen. Buttons are tried in the order they were added, topmost
// page first; the first one that is shown gets the click, if a finger could press it there.
// At the main menu, where the game has nowhere to go back to, a platform that can be left (a
// web page, as a phone's app) follows the phone's convention: the first press says "Press
// back again to leave", a second one soon after leaves.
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
    // The page with nowhere to go back to (the main menu).
    SceneObject* home = nullptr;
    // How long after the first press at home a second one leaves, in seconds.
    float leaveWindow = 3;
    static constexpr const char* kLeaveMessage = "Press back again to leave";

    void Add(ButtonElement* button) { backButtons.push_back(button); }
    // Presses the back button of the page on screen; false when no page has one.
    bool PressBack();

  protected:
    void EveryFrame() override;

  private:
    void BackAtHome();
    double armedAt_ = -1;  // the scene time of the first press at home; -1: none
};
