// The message banner: one short line that slides into view, stays for a while and slides
// back out. The only way the game tells the player about a condition.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class TextLabel;
class RectElement;

class ShortMessageManager : public Component {
  public:
    // The banner; set when it is created, cleared when it is destroyed.
    static ShortMessageManager* manager;

    // Set by the scene builder.
    TextLabel* shortText = nullptr;
    RectElement* boxRec = nullptr;

    float showTime = 2.5f;  // seconds fully in view
    Vec2 hidePos{0, -70};
    Vec2 showPos{0, 0};

    ~ShortMessageManager() override;

    // Any page: shows str, replacing a message in progress and sliding in again from hidden.
    void ShowShortMessage(const std::string& str);

    bool IsShowing() const { return bShowing; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("shortText", shortText);
        w.Need("boxRec", boxRec);
    }

  protected:
    void Created() override;
    void EveryFrame() override;

  private:
    float timer = 0;
    float firstLerp = 0;
    float secondLerp = 0;
    bool bShowing = false;
};
