// The about page: the game's name, version and credits, a link to the studio's page, and a
// back button to the settings page.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class SettingsMenuPageHandler;

class AboutPageHandler : public Component {
  public:
    SettingsMenuPageHandler* settingsHandler = nullptr;  // set by the scene builder
    AnimationPlayer* anim = nullptr;                     // found on the page's object when created
    bool bStarted = false;                               // the entering animation has finished

    // The page's back button: plays "AboutPageDisable".
    void BackButton();
    // Animation event at the end of "AboutPageEnable".
    void OnFinishAnim();
    // Animation event at the end of "AboutPageDisable": back to the settings page, once the
    // page had finished entering.
    void OnStartAnim();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("settingsHandler", settingsHandler); }

  protected:
    void Created() override;
    void Activated() override;
};
