// The settings page: the music and sound switches, each a row with its icon, its caption
// and a switch, and the ways to the about page and the live-play caller.
#include "core/GameManager.h"
#include "look/Palette.h"
#include "menus/SettingsMenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/SwitchLook.h"

using namespace menu_ui;

namespace {
// Index-matched to kRowY. The clips find the rows by these same names, so a row renamed here stays
// animated.
const char* const kRows[4] = {"MusicRow", "SoundRow", "AboutButton", "LivePlayButton"};
const float kRowY[4] = {330, 60, -260, -520};

Clip EnableClip() {
    Clip c = NewClip();
    c->Position("Heading", {{0, {0, 70}}, {0.35f, {0, -130}}}, Curve::EaseOut)
        .Fade("Heading", {{0, 0}, {0.3f, 1}})
        .Position("BackButton", {{0, {-150, -130}}, {0.35f, {130, -130}}}, Curve::EaseOut);
    for (int i = 0; i < 4; ++i) {
        // Each row waits at x 1200 until t0, then takes 0.35 s to reach x 0; index 2, for example,
        // starts at 0.12 s and lands at 0.47 s. Without the second key at t0 a row would start
        // drifting in at time 0.
        float t0 = 0.06f * static_cast<float>(i);
        c->Position(kRows[i],
                    {{0, {1200, kRowY[i]}}, {t0, {1200, kRowY[i]}}, {t0 + 0.35f, {0, kRowY[i]}}},
                    Curve::EaseOut);
    }
    return c;
}

// Leaves to the left. The first keys repeat the poses EnableClip ends in, so nothing jumps when a
// fully opened page starts to close.
Clip DisableClip() {
    Clip c = NewClip();
    c->Position("Heading", {{0, {0, -130}}, {0.3f, {0, 70}}}, Curve::EaseIn)
        .Fade("Heading", {{0, 1}, {0.3f, 0}})
        .Position("BackButton", {{0, {130, -130}}, {0.25f, {-150, -130}}}, Curve::EaseIn);
    for (int i = 0; i < 4; ++i) {
        float t0 = 0.04f * static_cast<float>(i);
        c->Position(kRows[i],
                    {{0, {0, kRowY[i]}}, {t0, {0, kRowY[i]}}, {t0 + 0.24f, {-1200, kRowY[i]}}},
                    Curve::EaseIn);
    }
    // The last row starts at 0.12 s and slides for 0.24 s, so it is gone at 0.36 s. A longer
    // stagger, slide or list of rows needs a later event, or it fires with a row still moving.
    c->Event(0.36f, "FinishDisablingAnim");
    return c;
}

// Without a manager the setting counts as on; that test comes first so saveData is not read
// through null.
bool MusicOn() { return !GameManager::manager || GameManager::manager->saveData.bMusic; }
bool SoundOn() { return !GameManager::manager || GameManager::manager->saveData.bSound; }

// A switch row: the setting's icon, its caption (set by the page) and the switch.
TextLabel& SwitchRow(SceneObject& page, int row, const std::string& iconOn,
                     const std::string& iconOff, bool (*state)(), std::function<void()> onClick) {
    SceneObject& b = PillButton(page, kRows[row], {0.5f, 0.5f}, {0, kRowY[row]}, {920, 230}, "", 10,
                                std::move(onClick));
    SceneObject& icon = Place(b, "Icon", {0.5f, 0.5f}, {-335, 8}, {140, 140});
    auto& iconLook = icon.Add<SwitchLook>();
    iconLook.image = &Image(icon, Pic(b, iconOn), kCaption);
    iconLook.on = Pic(b, iconOn);
    iconLook.off = Pic(b, iconOff);
    // Icon and knob ask the same function, so the two cannot disagree. It is a plain function
    // pointer, so a capturing lambda will not fit.
    iconLook.state = state;
    SceneObject& knob = Place(b, "Switch", {0.5f, 0.5f}, {310, 8}, {190, 103});
    auto& knobLook = knob.Add<SwitchLook>();
    knobLook.image = &Image(knob, Pic(b, "switch_on"));
    knobLook.on = Pic(b, "switch_on");
    knobLook.off = Pic(b, "switch_off");
    knobLook.state = state;
    return Label(Place(b, "Text", {0.5f, 0.5f}, {-20, 8}, {420, 90}), "", 60, kCaption);
}
}  // namespace

void BuildSettingsPage(SceneObject& hub, MenuPages& pages) {
    SceneObject& page = Fill(hub, "SettingsMenu", false);
    pages.settingsObj = &page;
    auto& handler = page.Add<SettingsMenuPageHandler>();
    pages.settings = &handler;
    SettingsMenuPageHandler* h = &handler;

    Label(Place(page, "Heading", {0.5f, 1}, {0, -130}, {760, 120}), "Settings", 84, palette::white);
    BackButton(page, [h] { h->BackButton(); });
    handler.musicText =
        &SwitchRow(page, 0, "music_on", "music_off", MusicOn, [h] { h->MusicToggleButton(); });
    handler.soundText =
        &SwitchRow(page, 1, "speaker_on", "speaker_off", SoundOn, [h] { h->SoundToggleButton(); });
    PillButton(page, kRows[2], {0.5f, 0.5f}, {0, kRowY[2]}, {760, 210}, "About", 72,
               [h] { h->AboutButton(); });
    PillButton(page, kRows[3], {0.5f, 0.5f}, {0, kRowY[3]}, {760, 210}, "Live Play", 72,
               [h] { h->LivePlayButton(); });

    auto& anim = page.Add<AnimationPlayer>();
    anim.AddState("SettingsMenuEnable", EnableClip());
    anim.AddState("SettingsMenuDisable", DisableClip());
    // The name must match the event in DisableClip, which tells the handler that the slide-out has
    // ended.
    anim.Bind("FinishDisablingAnim", [h] { h->FinishDisablingAnim(); });
}
