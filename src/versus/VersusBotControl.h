// The bottom player's three hand buttons in the versus game: a blocker covers them outside
// the answer window, and the chosen button grows while the others return to normal size.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "platform/Math.h"

class ImageElement;
class RectElement;
class SceneObject;

class VersusBotControl : public Component {
  public:
    // Set by the scene builder.
    RectElement* recRock = nullptr;
    RectElement* recPaper = nullptr;
    RectElement* recScissor = nullptr;
    SceneObject* blocker = nullptr;
    // The images of the three buttons, kept as the game has always had them: set by the
    // builder, and no operation of this control uses them (so they are not in Needs).
    ImageElement* rockSelector = nullptr;
    ImageElement* paperSelector = nullptr;
    ImageElement* scissorSelector = nullptr;

    Vec3 normalScale{0.85f, 0.85f, 0.85f};
    Vec3 bigScale{1.1f, 1.1f, 1.1f};

    // Called by the versus engine: true covers the buttons (a game is prepared, "PON !"),
    // false opens them ("JAN").
    void SetBlocker(bool b);
    // Called by the versus engine when the bottom player picks: that button grows.
    void SelectRock();
    void SelectPaper();
    void SelectScissor();
    // Called by the versus engine at the end of every round: all back to normal size.
    void Reset();
    // Pointer events of the buttons (the page binds only the clicks, whose pick already
    // plays the button sound).
    void RockDown();
    void PaperDown();
    void ScissorDown();
    void ButtonUp();

    Vec3 TargetRockScale() const { return targetRockScale; }
    Vec3 TargetPaperScale() const { return targetPaperScale; }
    Vec3 TargetScissorScale() const { return targetScissorScale; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("recRock", recRock);
        w.Need("recPaper", recPaper);
        w.Need("recScissor", recScissor);
        w.Need("blocker", blocker);
    }

  protected:
    void EveryFrame() override;

  private:
    void Target(Vec3 rock, Vec3 paper, Vec3 scissor);
    void ButtonSound();
    void MoveScale(RectElement* rec, Vec3 target);

    Vec3 targetRockScale = normalScale;
    Vec3 targetPaperScale = normalScale;
    Vec3 targetScissorScale = normalScale;
};
