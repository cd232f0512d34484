// The live-play caller page: the phone calls "JAN", "KEN", "PON" and a second "PON" once at
// one of nine tempos, so that people can play in the room. A progress bar fills during a
// call; the music is turned down while the page is shown.
#pragma once

#include <array>
#include <vector>

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class ButtonElement;
class ImageElement;
class SceneObject;
class TextLabel;

class PlayLivePageHandler : public Component {
  public:
    // Set by the scene builder.
    SceneObject* settingsPage = nullptr;  // the settings page this one returns to
    ImageElement* blockerImage = nullptr;
    std::vector<ImageElement*> bars;  // one per tempo step; at least nine
    TextLabel* playText = nullptr;
    ButtonElement* playButton = nullptr;
    ButtonElement* backButton = nullptr;
    ImageElement* fillBar = nullptr;

    float lerpVal = 0;    // blocker fade: 0 opaque, 1 clear
    float soundLerp = 0;  // the call clock; a call runs while it is below 1
    // Call-clock units per second for each tempo step.
    std::array<float, 9> voiceSpeed{0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f};
    int pointer = 0;  // the chosen tempo step
    int maxPointer = 8;
    int phase = 0;          // calls made: 0 none, 1 JAN, 2 KEN, 3 PON, 4 second PON, 5 done
    bool bStarting = true;  // the page is open; false once back is pressed
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
    Colour trans{1, 1, 1, 0.5f};  // the buttons during a call

    // The plus and minus buttons: one tempo step up or down.
    void AddButton();
    void ReduceButton();
    // The play button: starts a call.
    void PlayVoice();
    // Restores the play and back buttons after a call.
    void StopPlaying();
    // The page's back button: the blocker fades in, then the settings page returns.
    void BackButton();
    // Shows the settings page and hides this one at once.
    void FinishBacking();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("settingsPage", settingsPage);
        w.Need("blockerImage", blockerImage);
        w.NeedEach("bars", bars, 9);
        w.Need("playText", playText);
        w.Need("playButton", playButton);
        w.Need("backButton", backButton);
        w.Need("fillBar", fillBar);
    }

  protected:
    void Created() override;
    void Activated() override;
    void Deactivated() override;
    void EveryFrame() override;

  private:
    void BlockerStep(float dt);
    void CallStep(float dt);
    void SetBar(int index, Colour colour);
};
