// The tutorial re-enable button on the main menu: slides in once per run, waits, slides
// out; a press clears the three "tutorial seen" flags so every game kind shows its
// tutorial again.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class RectElement;

class TutorialButtonAutomator : public Component {
  public:
    RectElement* rec = nullptr;  // the button's own rectangle, found when created
    float showTime = 3.0f;       // seconds fully shown
    float timer = 0;
    float lerpVal = 0;  // 0 hidden, 1 shown
    bool bShowing = false;
    bool bShowed = false;
    int showCount = 0;  // times brought in during this run
    Vec2 showPos{0, 71};
    Vec2 hidePos{0, -71};

    // Called by the main menu when it is shown with two or more tutorials seen; brings the
    // button in, once per run. The runtime also calls this hook whenever the button's
    // object becomes active; by then the button has been counted and nothing happens.
    void Activated() override;
    // The button's click.
    void ButtonFunction();

  protected:
    void Created() override;
    void EveryFrame() override;

  private:
    bool bringingIn_ = false;  // inside Activated, while the object is being activated
};
