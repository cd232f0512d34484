// The settings page: the music and sound switches, each saved at once, and the ways out to
// the main menu, the about page and the live-play caller.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class SceneObject;
class TextLabel;

class SettingsMenuPageHandler : public Component {
  public:
    AnimationPlayer* anim = nullptr;  // found on the page's object at each activation
    // Set by the scene builder.
    TextLabel* musicText = nullptr;
    TextLabel* soundText = nullptr;
    SceneObject* aboutPage = nullptr;
    SceneObject* livPage = nullptr;
    // Where the leaving animation leads: 0 main menu, 1 about page, 2 live-play page.
    int toMaintoSettingtoLive = 0;

    // The two switches: invert the setting, update the caption, write the save file.
    void MusicToggleButton();
    void SoundToggleButton();
    // The three ways out: store the target and play "SettingsMenuDisable".
    void AboutButton();
    void LivePlayButton();
    void BackButton();
    // Animation event at the end of "SettingsMenuDisable".
    void FinishDisablingAnim();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("musicText", musicText);
        w.Need("soundText", soundText);
        w.Need("aboutPage", aboutPage);
        w.Need("livPage", livPage);
    }

  protected:
    void Activated() override;

  private:
    void Leave(int target);
};
