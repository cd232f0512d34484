/*
 * Steps two separate clocks each frame: lerpVal fades the blocker and soundLerp times a call.
 * PlayVoice sets soundLerp to 0, and CallStep raises it at the chosen tempo, playing a sound at
 * each threshold until StopPlaying gives the buttons back. BackButton only reverses the blocker's
 * fade; once lerpVal is down to 0, FinishBacking swaps the pages. BlockerStep runs first because
 * it can close the page within the frame.
 */
#include "sound/PlayLivePageHandler.h"

#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

namespace {
AudioManager* AudioMgr() { return AudioManager::manager; }
void Tint(ButtonElement* button, Colour c) {
    if (auto* img = button->Object().Get<ImageElement>()) img->colour = c;
}
}  // namespace

void PlayLivePageHandler::SetBar(int index, Colour colour) {
    if (index >= 0 && index < static_cast<int>(bars.size()))
        bars[static_cast<size_t>(index)]->colour = colour;
}

void PlayLivePageHandler::Created() { StopPlaying(); }

void PlayLivePageHandler::Activated() {
    if (AudioManager* audio = AudioMgr()) audio->FadeBGM(0.2f);
    bStarting = true;
    lerpVal = 0;
    soundLerp = 2;  // no call running
    pointer = 0;
    fillBar->SetFillAmount(1);
    SetBar(0, Colour::White());
    // The lit bars run from 0 to pointer, so a reset to step 0 leaves only the first one lit.
    for (int i = 1; i < static_cast<int>(bars.size()); ++i) SetBar(i, Colour::Clear());
    // The blocker starts opaque each time the page opens.
    blockerImage->Object().SetActive(true);
    blockerImage->colour = starBlue;
}

void PlayLivePageHandler::Deactivated() {
    if (AudioManager* audio = AudioMgr()) audio->FadeBGM(1);
    soundLerp = 2;
    // Activated does not restore the buttons, so a page closed in mid-call would otherwise open
    // again with both disabled.
    StopPlaying();
}

void PlayLivePageHandler::AddButton() {
    pointer += 1;
    // At step 8 the pointer goes to 9 and is set back to 8, and no bar changes.
    if (pointer > maxPointer)
        pointer = maxPointer;
    else
        SetBar(pointer, Colour::White());
    if (AudioManager* audio = AudioMgr()) audio->PlayButton();
}

void PlayLivePageHandler::ReduceButton() {
    // The bar is cleared before the pointer moves: from step 3, bar 3 goes dark and the pointer
    // becomes 2. Bar 0 is never cleared here.
    if (pointer >= 1) SetBar(pointer, Colour::Clear());
    pointer = pointer - 1 < 0 ? 0 : pointer - 1;
    if (AudioManager* audio = AudioMgr()) audio->PlayButton();
}

void PlayLivePageHandler::PlayVoice() {
    soundLerp = 0;
    phase = 0;
    Tint(playButton, trans);
    Tint(backButton, trans);
    playText->colour = trans;
    playText->text = "playing";
    playText->fontSize = 180;
    playButton->SetEnabled(false);
    backButton->SetEnabled(false);
}

void PlayLivePageHandler::StopPlaying() {
    Tint(playButton, Colour::White());
    Tint(backButton, Colour::White());
    playText->colour = Colour::White();
    playText->text = "play";
    playText->fontSize = 250;
    playButton->SetEnabled(true);
    backButton->SetEnabled(true);
}

void PlayLivePageHandler::BackButton() {
    // The opening fade ends by hiding the blocker, so it has to be active again for the closing
    // fade to be seen.
    blockerImage->Object().SetActive(true);
    bStarting = false;
    if (AudioManager* audio = AudioMgr()) audio->PlayBack();
}

void PlayLivePageHandler::FinishBacking() {
    settingsPage->SetActive(true);
    Object().SetActive(false);
}

void PlayLivePageHandler::EveryFrame() {
    float dt = DeltaTime();
    BlockerStep(dt);
    if (!IsActiveAndEnabled()) return;  // the page handed back to the settings page
    CallStep(dt);
}

void PlayLivePageHandler::BlockerStep(float dt) {
    if (bStarting) {
        if (lerpVal < 1) {
            // Twice the frame time makes a full fade last half a second.
            lerpVal += 2 * dt;
            blockerImage->colour = Lerp(starBlue, starBlueTrans, lerpVal);
        }
        if (lerpVal >= 1 && blockerImage->Object().ActiveSelf())
            blockerImage->Object().SetActive(false);
        return;
    }
    if (lerpVal > 0) {
        lerpVal -= 2 * dt;
        blockerImage->colour = Lerp(starBlue, starBlueTrans, lerpVal);
    }
    if (lerpVal <= 0) FinishBacking();
}

void PlayLivePageHandler::CallStep(float dt) {
    if (soundLerp >= 1) return;
    int step = pointer < 0 ? 0 : (pointer > maxPointer ? maxPointer : pointer);
    // The tempo is read every frame, so a change of step takes effect during a call. At step 0 the
    // clock gains 0.25 a second: JAN sounds just after 0.8 s and the buttons return at about 3.6
    // s.
    soundLerp += dt * voiceSpeed[static_cast<size_t>(step)];
    fillBar->SetFillAmount(soundLerp);
    AudioManager* audio = AudioMgr();
    // The phase tests keep the calls in order and let at most one fire per frame.
    if (soundLerp > 0.2f && phase == 0) {
        phase = 1;
        if (audio) audio->PlayJan();
    } else if (soundLerp > 0.4f && phase == 1) {
        phase = 2;
        if (audio) audio->PlayKen();
    } else if (soundLerp > 0.6f && phase == 2) {
        phase = 3;
        if (audio) audio->PlayPon();
    } else if (soundLerp > 0.8f && phase == 3) {
        phase = 4;
        if (audio) audio->PlayPonTwo();
    } else if (soundLerp >= 0.9f && phase == 4) {
        // The buttons return at 0.9, while the bar goes on filling until the clock reaches 1.
        phase = 5;
        StopPlaying();
    }
}
