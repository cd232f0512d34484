// The full-screen cover: its image fills until the screen is covered, swaps one page for
// another while nothing can be seen, then recedes. Its object is inactive while idle.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class SceneObject;

class MaskController : public Component {
  public:
    ImageElement* img = nullptr;  // the image on the mask's own object, found when created
    float lerpVal = 0;            // 0 uncovered, above 1 fully covered
    float speed = 7.0f;
    bool bActivate = false;  // a transition is running
    bool bClosing = false;   // the transition is still covering
    // The pages the running transition swaps (either may be left out when set by hand).
    SceneObject* objToActivate = nullptr;
    SceneObject* objToDeactivate = nullptr;

    // Set by the scene builder.
    SceneObject* introPage = nullptr;
    SceneObject* menuPage = nullptr;  // the menu hub's object
    SceneObject* gamePage = nullptr;  // the single-player game page

    // Available to the intro's leaving animation.
    void FromIntroToMenu();
    // Called by the single-player end panel's close button.
    void FromGameToMenu();
    // Available to scene bindings.
    void FromMenuToGame();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("introPage", introPage);
        w.Need("menuPage", menuPage);
        w.Need("gamePage", gamePage);
    }

  protected:
    void Created() override;
    void EveryFrame() override;

  private:
    void StartTransition();
};
