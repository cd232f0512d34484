#include "scene/PauseOverlay.h"

#include <functional>
#include <string>
#include <utility>

#include "look/Palette.h"
#include "menus/BackKeyRouter.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Input.h"
#include "platform/KeyButtons.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/GamePageParts.h"
#include "scene/MenuWidgets.h"
#include "scene/PlayerKeys.h"

bool PauseOverlay::IsOpen() const { return overlayObj->ActiveSelf(); }

void PauseOverlay::Open() {
    if (IsOpen() || !underWay()) return;
    // Only where a finger could pause: not under the tutorial, the cover or the video.
    if (!Input::ReachableByFinger(GetScene(), *pauseButton)) return;
    page->SetPaused(true);
    overlayObj->SetActive(true);
    ShowPauseButton();
}

void PauseOverlay::Close() {
    overlayObj->SetActive(false);
    page->SetPaused(false);
}

void PauseOverlay::GoOn() {
    if (!IsOpen()) return;
    Close();
    ShowPauseButton();
}

void PauseOverlay::Leave() {
    if (!IsOpen()) return;
    Close();
    leave();
}

void PauseOverlay::ShowPauseButton() { pauseButtonObj->SetActive(!IsOpen() && underWay()); }

void PauseOverlay::Activated() { ShowPauseButton(); }
void PauseOverlay::EveryFrame() { ShowPauseButton(); }
void PauseOverlay::Deactivated() { Close(); }
void PauseOverlay::AppSuspended() { Open(); }

namespace {
using namespace menu_ui;

constexpr Colour kShade{0.08f, 0.12f, 0.26f, 0.72f};
constexpr Colour kOnCard = palette::onCard;
constexpr Colour kBar = palette::caption;
// The card's small words: softer than the title, still 5.6 : 1 on the white card.
constexpr Colour kSmallWords = palette::softCaption;

// One card of the overlay: the word, the hint, go on and leave.
ButtonElement& BuildCard(SceneObject& overlay, const std::string& name, Vec2 anchor, float rotation,
                         const std::string& leaveCaption, PauseOverlay& pause) {
    SceneObject& card = Place(overlay, name, anchor, {0, 0}, {820, 640});
    card.Rect().rotation = rotation;
    Rounded(Image(card, Pic(card, "panel"), palette::white, true), 640);
    Label(Place(card, "Title", {0.5f, 1}, {0, -120}, {780, 150}), "Paused", 120, palette::caption);
    Label(Place(card, "Hint", {0.5f, 1}, {0, -225}, {780, 60}), "Tap to go on", 42, kSmallWords);
    // A round button on the card with its caption below it.
    auto button = [&card](const std::string& name, const std::string& picture, float x,
                          const std::string& caption, std::function<void()> onClick) {
        SceneObject& b = RoundButton(card, name + "Button", picture, {0.5f, 0}, {x, 250}, 170,
                                     std::move(onClick));
        b.Get<ImageElement>()->colour = kOnCard;
        Label(Place(card, name + "Caption", {0.5f, 0}, {x, 115}, {320, 60}), caption, 40,
              kSmallWords);
        return b.Get<ButtonElement>();
    };
    ButtonElement* goOn = button("GoOn", "button_play", -190, "Go on", [&pause] { pause.GoOn(); });
    // Leaving is an arrow out through a door, not the X that reads as "close the card".
    button("Leave", "button_leave", 190, leaveCaption, [&pause] { pause.Leave(); });
    return *goOn;
}
}  // namespace

PauseOverlay& BuildPauseOverlay(SceneObject& page, PauseSetup setup) {
    SceneObject& root = Fill(page, "Pause");
    // The overlay and its button run while the page around them stands still.
    root.SetRunsWhilePaused(true);
    auto& pause = root.Add<PauseOverlay>();
    pause.page = &page;
    pause.underWay = std::move(setup.underWay);
    pause.leave = std::move(setup.leave);

    // The corner button: a white disc with two bars, a thumb wide (over 44 points on a phone
    // 390 points wide).
    SceneObject& button = RoundButton(root, "PauseButton", "button_circle", {0, 0},
                                      setup.buttonPosition, 130, [&pause] { pause.Open(); });
    for (float x : {-17.f, 17.f}) {
        SceneObject& bar =
            Place(button, x < 0 ? "BarLeft" : "BarRight", {0.5f, 0.5f}, {x, 0}, {20, 54});
        Image(bar, nullptr, kBar);
    }
    pause.pauseButtonObj = &button;
    pause.pauseButton = button.Get<ButtonElement>();

    // The overlay: a tap anywhere on its shade goes on.
    SceneObject& overlay = Fill(root, "Overlay", false);
    game_parts::ReachScreenEdges(overlay);
    Image(overlay, nullptr, kShade, true);
    Button(overlay, [&pause] { pause.GoOn(); });
    pause.overlayObj = &overlay;
    // It comes up over a paused game and is drawn for the first time then, not made ready
    // with the page's first beats.
    page.GetScene().PrepareApart(overlay);
    // Return and Space go on as well (Escape does, through the back-key router).
    auto& keys = overlay.Add<KeyButtons>();
    if (setup.twoPlayer) {
        // One card faces each player; the one across the device goes on with its confirm key.
        ButtonElement& top =
            BuildCard(overlay, "TopCard", {0.5f, 0.75f}, 180, setup.leaveCaption, pause);
        keys.Bind(player_keys::kTopConfirm, &top);
        pause.goOnButton = &BuildCard(overlay, "Card", {0.5f, 0.25f}, 0, setup.leaveCaption, pause);
    } else {
        pause.goOnButton = &BuildCard(overlay, "Card", {0.5f, 0.5f}, 0, setup.leaveCaption, pause);
    }
    keys.Bind(Key::Return, pause.goOnButton);
    keys.Bind(Key::Space, pause.goOnButton);
    return pause;
}

void RouteBackKey(BackKeyRouter& keys, PauseOverlay& pause) {
    keys.backButtons.insert(keys.backButtons.begin(), pause.goOnButton);
    keys.fallbacks.push_back(pause.pauseButton);
}
