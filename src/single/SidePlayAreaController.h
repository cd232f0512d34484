// The player's three hand buttons: scales the picked one up and the others down, shrinks a
// held button with a click, and opens or closes the buttons on the beats with a blocker.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "platform/Math.h"

class SceneObject;
class RectElement;

class SidePlayAreaController : public Component {
  public:
    // Set by the scene builder.
    SceneObject* blocker = nullptr;  // in front of the buttons; active: they cannot be pressed
    RectElement* recRockRight = nullptr;
    RectElement* recPaperRight = nullptr;
    RectElement* recScissorRight = nullptr;

    Vec3 normalScale{0.7f, 0.7f, 0.7f};
    Vec3 selectedScale{0.9f, 0.9f, 0.9f};
    Vec3 smallScale{0.5f, 0.5f, 0.5f};

    // Called by the round engine when the player picks a hand.
    void SelectRock();
    void SelectPaper();
    void SelectScissor();
    // Called by the round engine at the end of each round and on a retry.
    void Reset();
    // The JAN beat opens the buttons; the PON ! beat closes them and releases any held one.
    void FirstPon();
    void SecondPon();
    // Pointer-down of each button.
    void RockDown();
    void PaperDown();
    void ScissorDown();
    // Pointer-up of each button; also SecondPon.
    void ButtonUp();

    int Selected() const { return selected; }
    float LerpVal() const { return lerpVal; }
    // A test may force an out-of-range selection.
    void SetSelectedForTest(int value) { selected = value; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("blocker", blocker);
        w.Need("recRockRight", recRockRight);
        w.Need("recPaperRight", recPaperRight);
        w.Need("recScissorRight", recScissorRight);
    }

  protected:
    void Activated() override;
    void EveryFrame() override;

  private:
    void Select(int which);
    void ScaleAdjuster();
    void PressLerper(bool held, float& progress, RectElement* rec);

    int selected = 0;
    float lerpVal = 0;
    bool bRock = false, bPaper = false, bScissor = false;
    float bRockLerp = 0, bPaperLerp = 0, bScissorLerp = 0;
};
