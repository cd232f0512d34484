// The main menu: the game's title, the single-player, multiplayer and settings buttons, and
// the tutorial re-enable button that may rise from the bottom edge.
#include "look/Palette.h"
#include "menus/MainMenuPageHandler.h"
#include "menus/MenuPageHandler.h"
#include "menus/TutorialButtonAutomator.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"

using namespace menu_ui;

namespace {
// Shared by the page layout and both clips, so the entrance ends and the exit starts exactly where
// the builder places things.
constexpr float kTitleY = -430;               // from the top edge
const float kButtonY[3] = {-30, -300, -570};  // from the centre

// The entrance: the title drops 260 units into place while growing and fading in, the tagline
// stays invisible until 0.25 s, and the buttons slide in from the right. The track names must
// match the objects that BuildMainMenu creates.
Clip EnableClip() {
    Clip c = NewClip();
    c->Position("Title", {{0, {0, kTitleY + 260}}, {0.45f, {0, kTitleY}}}, Curve::EaseOut)
        .Scale("Title", {{0, 0.7f}, {0.45f, 1}}, Curve::EaseOut)
        .Fade("Title", {{0, 0}, {0.3f, 1}})
        .Fade("Tagline", {{0, 0}, {0.25f, 0}, {0.55f, 1}});
    const char* names[3] = {"SingleButton", "MultiButton", "SettingsButton"};
    for (int i = 0; i < 3; ++i) {
        // Each button starts 0.08 s after the one above. The repeated key at t0 holds it at x 1200
        // until its turn, so the three arrive at 0.36, 0.44 and 0.52 s.
        float t0 = 0.08f * static_cast<float>(i);
        c->Position(
            names[i],
            {{0, {1200, kButtonY[i]}}, {t0, {1200, kButtonY[i]}}, {t0 + 0.36f, {0, kButtonY[i]}}},
            Curve::EaseOut);
    }
    return c;
}

// The exit, starting from the resting layout: the title rises and fades while the buttons leave to
// the left.
Clip DisableClip() {
    Clip c = NewClip();
    c->Position("Title", {{0, {0, kTitleY}}, {0.3f, {0, kTitleY + 220}}}, Curve::EaseIn)
        .Fade("Title", {{0, 1}, {0.3f, 0}})
        .Fade("Tagline", {{0, 1}, {0.15f, 0}});
    const char* names[3] = {"SingleButton", "MultiButton", "SettingsButton"};
    for (int i = 0; i < 3; ++i) {
        // The last button starts at 0.10 s and is out at 0.35 s.
        float t0 = 0.05f * static_cast<float>(i);
        c->Position(
            names[i],
            {{0, {0, kButtonY[i]}}, {t0, {0, kButtonY[i]}}, {t0 + 0.25f, {-1200, kButtonY[i]}}},
            Curve::EaseIn);
    }
    // Comes just after the last button's 0.35 s finish; if the slides get longer, move this later
    // too, or the handler is told of the end while buttons are still moving.
    c->Event(0.36f, "FinishDisablingAnim");
    return c;
}
}  // namespace

void BuildMainMenu(SceneObject& hub, MenuPages& pages) {
    SceneObject& page = Fill(hub, "MainMenu");
    pages.mainMenuObj = &page;

    SceneObject& title = Place(page, "Title", {0.5f, 1}, {0, kTitleY}, {940, 470});
    Image(title, Pic(page, "title")).preserveAspect = true;
    Label(Place(page, "Tagline", {0.5f, 1}, {0, kTitleY - 290}, {1000, 70}),
          "Rock, paper, scissors on the beat", 50, kPale);

    auto& handler = page.Add<MainMenuPageHandler>();
    pages.mainMenu = &handler;
    // The callbacks below copy this pointer and run after the builder has returned, so the handler
    // must live as long as the buttons and the player.
    MainMenuPageHandler* h = &handler;
    PillButton(page, "SingleButton", {0.5f, 0.5f}, {0, kButtonY[0]}, {760, 230}, "Single Player",
               80, [h] { h->SingleButtonPress(); });
    PillButton(page, "MultiButton", {0.5f, 0.5f}, {0, kButtonY[1]}, {760, 230}, "Multiplayer", 80,
               [h] { h->MultiButtonPress(); });
    PillButton(page, "SettingsButton", {0.5f, 0.5f}, {0, kButtonY[2]}, {760, 230}, "Settings", 80,
               [h] { h->SettingButtonPress(); });

    // Rises from below the bottom edge; hidden until the menu asks for it.
    SceneObject& again = PillButton(page, "TutorialButton", {0.5f, 0}, {0, -71}, {600, 130},
                                    "Show tutorials again", 44, nullptr);
    again.SetActive(false);
    // The automator sits on the button itself, so the button is built with no click action and
    // gets it here, once the automator exists.
    auto& automator = again.Add<TutorialButtonAutomator>();
    TutorialButtonAutomator* a = &automator;
    again.Get<ButtonElement>()->AddClick([a] { a->ButtonFunction(); });
    handler.tutButton = a;

    auto& anim = page.Add<AnimationPlayer>();
    anim.AddState("MainMenuEnable", EnableClip());
    anim.AddState("MainMenuDisable", DisableClip());
    // The name must equal the event's in DisableClip, which is how the handler learns that the
    // exit has played.
    anim.Bind("FinishDisablingAnim", [h] { h->FinishDisablingAnim(); });
}
