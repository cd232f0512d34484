/*
 * Shows the two audio switches and runs the page's exits in two steps. A switch flips its flag in
 * the game manager's save data and takes its caption from that flag. An exit only stores a target
 * number and starts the leaving animation; the event at its end reads the number and changes
 * pages.
 */
#include "menus/SettingsMenuPageHandler.h"

#include "core/GameManager.h"
#include "menus/MenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

namespace {
const char* MusicCaption(bool on) { return on ? "Music is ON" : "Music is OFF"; }
const char* SoundCaption(bool on) { return on ? "Sound is ON" : "Sound is OFF"; }
}  // namespace

void SettingsMenuPageHandler::Activated() {
    anim = Object().Get<AnimationPlayer>();
    if (anim) {
        anim->Play("SettingsMenuEnable");
        anim->Evaluate();
    }
    // Captions are read again at each activation, so they match the record even if it changed
    // while the page was hidden; without a game manager they keep their old text.
    if (GameManager* gm = GameManager::manager) {
        musicText->text = MusicCaption(gm->saveData.bMusic);
        soundText->text = SoundCaption(gm->saveData.bSound);
    }
}

void SettingsMenuPageHandler::MusicToggleButton() {
    GameManager* gm = GameManager::manager;
    if (!gm) return;
    gm->saveData.bMusic = !gm->saveData.bMusic;
    if (gm->saveData.bMusic) {
        musicText->text = MusicCaption(true);
    } else {
        musicText->text = MusicCaption(false);
        // Switching off silences the track already playing; switching on starts no track here.
        if (AudioManager* audio = AudioManager::manager) audio->StopBGM();
    }
    gm->SaveData();
}

void SettingsMenuPageHandler::SoundToggleButton() {
    GameManager* gm = GameManager::manager;
    if (!gm) return;
    gm->saveData.bSound = !gm->saveData.bSound;
    soundText->text = SoundCaption(gm->saveData.bSound);
    // Effects are dropped while sound is off, so the click is heard only when switching on.
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
    gm->SaveData();
}

void SettingsMenuPageHandler::Leave(int target) {
    // Stored before the animation starts, since its closing event reads it; a later press
    // overwrites it, so the last one decides.
    toMaintoSettingtoLive = target;
    if (anim) anim->Play("SettingsMenuDisable");
}

void SettingsMenuPageHandler::AboutButton() {
    Leave(1);
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void SettingsMenuPageHandler::LivePlayButton() {
    Leave(2);
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void SettingsMenuPageHandler::BackButton() {
    Leave(0);
    if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
}

void SettingsMenuPageHandler::FinishDisablingAnim() {
    switch (toMaintoSettingtoLive) {
        case 1:
            aboutPage->SetActive(true);
            Object().SetActive(false);
            break;
        case 2:
            livPage->SetActive(true);
            Object().SetActive(false);
            break;
        // Goes through the hub; unlike the other two ways, this one does not hide the page here.
        case 0:
            if (MenuPageHandler* hub = MenuPageHandler::handler) hub->MainActivate();
            break;
        default:
            break;
    }
}
