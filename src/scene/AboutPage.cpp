// The about page: the game's title and version, the credits for the font and the tools,
// and a button that opens the studio's page.
#include "core/GameManager.h"
#include "look/Palette.h"
#include "menus/AboutPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"

#ifndef JKB_VERSION
// Used when the build passes no version of its own. It is appended to a std::string below, so a
// value defined from outside has to be a string as well, quotes included.
#define JKB_VERSION "1.0"
#endif

using namespace menu_ui;

namespace {
struct Part {
    const char* path;
    Vec2 anchor;
    Vec2 pos;
};
// The builder and both clips read their positions from this table, so a part comes to rest exactly
// where it was placed. The order sets the stagger of the entrance, the paths must match the child
// names given on the page, and the loops below count four entries.
const Part kParts[4] = {{"Logo", {0.5f, 1}, {0, -420}},
                        {"Version", {0.5f, 1}, {0, -650}},
                        {"Credits", {0.5f, 0.5f}, {0, -140}},
                        {"VisitButton", {0.5f, 0.5f}, {0, -620}}};

Clip EnableClip() {
    Clip c = NewClip();
    c->Position("BackButton", {{0, {-150, -130}}, {0.3f, {130, -130}}}, Curve::EaseOut)
        .Fade("Heading", {{0, 0}, {0.25f, 1}});
    for (int i = 0; i < 4; ++i) {
        float t0 = 0.05f * static_cast<float>(i);
        Vec2 p = kParts[i].pos;
        // Each part waits 260 below its place until its turn, then rises for 0.3 s. The visit
        // button, with i = 3, holds at y -880 until 0.15 and reaches -620 at 0.45.
        c->Position(kParts[i].path, {{0, {p.x, p.y - 260}}, {t0, {p.x, p.y - 260}}, {t0 + 0.3f, p}},
                    Curve::EaseOut);
    }
    c->Fade("Logo", {{0, 0}, {0.3f, 1}}).Fade("Version", {{0, 0}, {0.1f, 0}, {0.35f, 1}});
    // The last part lands at 0.15 + 0.3 = 0.45, so the event fires once everything is in place. A
    // fifth part or a longer stagger needs a later time here.
    c->Event(0.45f, "OnFinishAnim");
    return c;
}

Clip DisableClip() {
    Clip c = NewClip();
    c->Position("BackButton", {{0, {130, -130}}, {0.25f, {-150, -130}}}, Curve::EaseIn)
        .Fade("Heading", {{0, 1}, {0.25f, 0}});
    for (int i = 0; i < 4; ++i) {
        Vec2 p = kParts[i].pos;
        // All the parts leave together from their resting places, with no stagger, and are 1500
        // lower at 0.28. The event at 0.3 therefore follows the end of every track.
        c->Position(kParts[i].path, {{0, p}, {0.28f, {p.x, p.y - 1500}}}, Curve::EaseIn);
    }
    c->Fade("Logo", {{0, 1}, {0.2f, 0}}).Fade("Version", {{0, 1}, {0.15f, 0}});
    c->Event(0.3f, "OnStartAnim");
    return c;
}
}  // namespace

void BuildAboutPage(SceneObject& hub, MenuPages& pages) {
    SceneObject& page = Fill(hub, "AboutPage", false);
    auto& handler = page.Add<AboutPageHandler>();
    pages.about = &handler;
    // Takes pages.settings as it stands at this call, so a settings page built afterwards would
    // not reach the handler through this line.
    handler.settingsHandler = pages.settings;
    AboutPageHandler* h = &handler;

    Label(Place(page, "Heading", {0.5f, 1}, {0, -130}, {760, 120}), "About", 84, palette::white);
    BackButton(page, [h] { h->BackButton(); });
    Image(Place(page, "Logo", kParts[0].anchor, kParts[0].pos, {780, 390}), Pic(page, "title"))
        .preserveAspect = true;
    Label(Place(page, "Version", kParts[1].anchor, kParts[1].pos, {800, 60}),
          std::string("Version ") + JKB_VERSION, 46, kPale);

    SceneObject& credits = Place(page, "Credits", kParts[2].anchor, kParts[2].pos, {940, 700});
    ImageElement& card = Image(credits, Pic(page, "panel"));
    Rounded(card, 700);
    struct Line {
        const char* heading;
        const char* text;
    };
    const Line lines[4] = {
        {"A game by", "Three Hands Studio"},
        {"Font", "Comfortaa by Johan Aakerlund\nSIL Open Font License 1.1"},
        {"Voices and sounds", "espeak-ng, SoX and\nour own synthesiser"},
        {"Made with", "SDL2, SDL_image, SDL_ttf, SDL_mixer"},
    };
    // Centres of the four blocks, measured from the middle of the card. The two blocks with
    // two-line texts leave 180 and 165 below them, against 155 under the first.
    const float y[4] = {255, 100, -80, -245};
    // The studio's mark beside its name, which moves over to make room.
    constexpr float kMarkX = -300, kStudioX = 80;
    Image(Place(credits, "StudioMark", {0.5f, 0.5f}, {kMarkX, y[0]}, {170, 170}),
          Pic(page, "studio_logo"))
        .preserveAspect = true;
    for (int i = 0; i < 4; ++i) {
        SceneObject& block = Place(credits, "Line" + std::to_string(i), {0.5f, 0.5f},
                                   {i == 0 ? kStudioX : 0, y[i]}, {860, 150});
        Label(Place(block, "Heading", {0.5f, 0.5f}, {0, 42}, {860, 50}), lines[i].heading, 36,
              kSoftCaption);
        // A two-line text sits 20 lower than a single line, which keeps its upper line clear of
        // the heading.
        auto& t = Label(
            Place(block, "Text", {0.5f, 0.5f}, {0, (i == 1 || i == 2) ? -32.f : -12.f}, {860, 110}),
            lines[i].text, 44, kCaption);
        t.lineSpacing = 1.05f;
    }

    PillButton(page, "VisitButton", kParts[3].anchor, kParts[3].pos, {700, 200}, "Visit our page",
               60, [] {
                   // The manager is looked up at the press, so the page can be built before one
                   // exists; without one the press does nothing.
                   if (GameManager* gm = GameManager::manager) gm->FBButton();
               });

    auto& anim = page.Add<AnimationPlayer>();
    anim.AddState("AboutPageEnable", EnableClip());
    anim.AddState("AboutPageDisable", DisableClip());
    anim.Bind("OnFinishAnim", [h] { h->OnFinishAnim(); });
    anim.Bind("OnStartAnim", [h] { h->OnStartAnim(); });
}
