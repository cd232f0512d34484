// The main menu: single player, multiplayer and settings. A press plays the page's leaving
// animation; its end asks the hub for the chosen page. Showing the page may bring in the
// tutorial re-enable button.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class TutorialButtonAutomator;

class MainMenuPageHandler : public Component {
  public:
    AnimationPlayer* anim = nullptr;  // found on the page's object at each activation
    int buttonPressedValue = 0;       // 0 none, 1 single player, 2 multiplayer, 3 settings
    TutorialButtonAutomator* tutButton = nullptr;  // set by the scene builder

    // The three buttons: store the choice and play "MainMenuDisable". A second press while
    // it plays overwrites the choice.
    void SingleButtonPress();
    void MultiButtonPress();
    void SettingButtonPress();
    // Animation event at the end of "MainMenuDisable": asks the hub for the chosen page.
    void FinishDisablingAnim();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("tutButton", tutButton); }

  protected:
    void Activated() override;

  private:
    void Press(int value);
};
