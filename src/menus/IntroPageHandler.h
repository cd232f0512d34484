// The intro page: the studio logo animation with the spoken beats, then "tap anywhere";
// the tap starts the music and the leaving animation, whose end hands over to the menus.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class ButtonElement;
class SceneObject;

class IntroPageHandler : public Component {
  public:
    AnimationPlayer* anim = nullptr;  // found on the page's object when created
    // Set by the scene builder.
    ButtonElement* nextButton = nullptr;  // the full-screen tap-anywhere button
    SceneObject* IntroPage = nullptr;
    SceneObject* menuPage = nullptr;  // the menu hub's object
    SceneObject* tutorialManagerObj = nullptr;
    bool bStarted = false;  // activated once already

    // Animation events of "PLWLogoIntro": the four spoken beats.
    void PlayJan();
    void PlayKen();
    void PlayPon();
    void PlayPonTwo();
    // Animation event: the intro is ready for the tap.
    void EnableButton();
    void DisableButton();
    // The tap anywhere: the leaving animation and the music.
    void StartOutro();
    // Animation event at the end of "TapAnywhereOutro" (when no cover is used).
    void Switch();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("nextButton", nextButton);
        w.Need("IntroPage", IntroPage);
        w.Need("menuPage", menuPage);
        w.Need("tutorialManagerObj", tutorialManagerObj);
    }

  protected:
    void Created() override;
    void Activated() override;
};
