// The top player's hidden pick: three hand buttons with a prompt, placed in a fresh random
// order over three fixed places each time that player is to pick; after a pick the hand
// buttons give way to an OK and a cancel button.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "platform/Math.h"

class RectElement;
class SceneObject;

class VersusTopControl : public Component {
  public:
    enum class TOPCONTROLPHASE { NOTREADY = 0, SELECTING = 1, CONFIRMING = 2, WAITING = 3 };

    // Set by the scene builder.
    RectElement* rockButton = nullptr;
    RectElement* paperButton = nullptr;
    RectElement* scissorButton = nullptr;
    SceneObject* pickText = nullptr;
    SceneObject* okButton = nullptr;
    SceneObject* cancelButton = nullptr;

    // The three places, left to right as the top player sees them.
    Vec2 leftSide{-175, -20};
    Vec2 centerSide{0, -20};
    Vec2 rightSide{175, -20};

    // Called by the versus engine when the top player is to pick (also after a cancel).
    void Selecting();
    // Called by the versus engine after the top player pressed a hand button.
    void Confirming();
    // Called by the versus engine after the top player pressed OK.
    void Waiting();
    // Shuffles the three hand buttons over the three places.
    void RandomizePosition();

    // Read by tests and the keys: the phase, and each button's place (1 to 3; 0 before the
    // first shuffle).
    TOPCONTROLPHASE Phase() const { return controlPhase; }
    int RockPos() const { return rockPos; }
    int PaperPos() const { return paperPos; }
    int ScissorPos() const { return scissorPos; }
    Vec2 Place(int k) const { return k == 1 ? leftSide : k == 2 ? centerSide : rightSide; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("rockButton", rockButton);
        w.Need("paperButton", paperButton);
        w.Need("scissorButton", scissorButton);
        w.Need("pickText", pickText);
        w.Need("okButton", okButton);
        w.Need("cancelButton", cancelButton);
    }

  protected:
    void Activated() override;

  private:
    void SetJanKen(bool en);
    void SetConfir(bool en);

    TOPCONTROLPHASE controlPhase = TOPCONTROLPHASE::NOTREADY;
    int rockPos = 0, paperPos = 0, scissorPos = 0;
};
