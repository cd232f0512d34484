// Follows the first finger on the screen while a drag is under way and reports how far it
// moved, in canvas units from the canvas centre (x right, y up): since the previous frame
// and since the drag began. The stage list starts and stops it around a press.
#pragma once

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class RectElement;
class TextLabel;

class TouchMouseCodeController : public Component {
  public:
    // The tracker; set when it is created, cleared when it is destroyed.
    static TouchMouseCodeController* manager;

    // Set by the scene builder.
    TextLabel* debugText = nullptr;  // shows the last point read
    // The canvas the points are measured in; without one, the scene's canvas.
    RectElement* canvasRect = nullptr;

    Touch tc;  // the last record read for the first touch
    Vec2 trueOriTouchPos{0, 0};
    Vec2 oriTouchPos{0, 0};
    Vec2 postTouchPos{0, 0};
    Vec2 movePos{0, 0};
    Vec2 trueMovePos{0, 0};
    bool bIsTouched = false;

    ~TouchMouseCodeController() override;

    // Called by the stage list when a press on it begins.
    void StartTouch();
    // Called by the stage list when the press ends; the per-frame movement keeps its value.
    void StopTouch();
    Vec2 RetrieveFrameMoveDist() const { return movePos; }
    Vec2 RetrieveMoveDist() const { return trueMovePos; }
    bool BRetrieveTouch() const { return bIsTouched; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("debugText", debugText); }

  protected:
    void Created() override;
    void EveryFrame() override;

  private:
    // The first current touch in canvas units from the canvas centre; with no finger on the
    // screen the last point read stands, so a lost touch reads as no movement.
    Vec2 ReadTouchPoint();
    Vec2 lastPoint_{0, 0};
};
