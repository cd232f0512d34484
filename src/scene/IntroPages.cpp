// The opening: the first-run warning, then the intro with the studio mark, the four spoken
// beats, the game's title and "Tap anywhere".
#include <algorithm>

#include "look/Palette.h"
#include "menus/IntroPageHandler.h"
#include "menus/MaskController.h"
#include "menus/WarningIntroHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextMeasure.h"
#include "scene/GamePageParts.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "screen/UIScalerVsScreenRatio.h"

using namespace menu_ui;

namespace {
constexpr float kLogoY = 330;
constexpr float kBeatsY = -170;
constexpr float kTitleY = 220;
constexpr float kTapY = -560;
const char* const kBeats[4] = {"Jan", "Ken", "Pon", "PonTwo"};
const char* const kBeatWords[4] = {"JAN", "KEN", "PON", "PON!"};
const float kBeatAt[4] = {0.8f, 1.15f, 1.5f, 1.85f};
constexpr float kBeatSize = 88;
constexpr float kBeatGap = 0.6f;   // between two words, in font sizes
constexpr float kBeatRow = 940;    // the widest the row may be: inside the narrowest screen
constexpr float kBeatPop = 1.35f;  // a word's scale when it is called, shrinking to 1
constexpr float kBeatsPad = 8;     // around each word in its rectangle

// The four called words in one row: equal gaps, centred, at a size that fits the row even
// while the outer words pop.
struct BeatRow {
    float size = kBeatSize;
    float x[4] = {};
    float width[4] = {};
};
BeatRow LayOutBeats(const Font* font) {
    BeatRow row;
    float words = 0;
    for (int i = 0; i < 4; ++i) words += row.width[i] = LineWidth(font, kBeatWords[i], kBeatSize);
    float total = words + 3 * kBeatGap * kBeatSize;
    // The outer words pop about their centres, reaching half their extra width further out.
    float popped = total + (kBeatPop - 1) * 0.5f * (row.width[0] + row.width[3]);
    float fit = std::min(1.0f, kBeatRow / popped);
    row.size = kBeatSize * fit;
    float left = -0.5f * total * fit;
    for (int i = 0; i < 4; ++i) {
        row.width[i] *= fit;
        row.x[i] = left + 0.5f * row.width[i];
        left += row.width[i] + kBeatGap * row.size;
    }
    return row;
}

Clip LogoClip() {
    Clip c = NewClip();
    c->Scale("Logo", {{0, 0.3f}, {0.35f, 1.1f}, {0.55f, 1}}, Curve::EaseOut)
        .Fade("Logo", {{0, 0}, {0.3f, 1}, {2.4f, 1}, {2.75f, 0}})
        .Fade("TitleFrame/Title", {{0, 0}, {2.6f, 0}, {3.0f, 1}})
        .Scale("TitleFrame/Title", {{0, 0.6f}, {2.6f, 0.6f}, {3.0f, 1}}, Curve::EaseOut)
        .Fade("TapText", {{0, 0}});
    for (int i = 0; i < 4; ++i) {
        float t = kBeatAt[i];
        c->Fade(kBeats[i], {{0, 0}, {t, 0}, {t + 0.05f, 1}, {2.4f, 1}, {2.75f, 0}})
            .Scale(kBeats[i], {{0, kBeatPop}, {t, kBeatPop}, {t + 0.2f, 1}}, Curve::EaseOut);
    }
    c->Event(kBeatAt[0], "PlayJan")
        .Event(kBeatAt[1], "PlayKen")
        .Event(kBeatAt[2], "PlayPon")
        .Event(kBeatAt[3], "PlayPonTwo")
        .Event(3.0f, "EnableButton")
        .Event(3.05f, "TapAnywhere");
    return c;
}

Clip TapIntroClip() {
    Clip c = NewClip();
    c->Fade("TapText", {{0, 0.25f}, {0.6f, 1}, {1.4f, 0.25f}}, Curve::EaseInOut)
        .Scale("TapText", {{0, 1}});
    return c;
}

Clip TapOutroClip() {
    Clip c = NewClip();
    c->Fade("TapText", {{0, 1}, {0.35f, 0}})
        .Scale("TapText", {{0, 1}, {0.35f, 1.3f}}, Curve::EaseOut)
        .Scale("TitleFrame/Title", {{0, 1}, {0.12f, 1.08f}, {0.4f, 1}}, Curve::EaseOut)
        .Event(0.45f, "FromIntroToMenu");
    return c;
}
}  // namespace

void BuildIntroPage(SceneObject& root, MenuPages& pages) {
    SceneObject& page = Fill(root, "IntroPage", false);
    pages.introObj = &page;
    game_parts::KeepInSafeArea(page);
    Image(Place(page, "Logo", {0.5f, 0.5f}, {0, kLogoY}, {420, 420}), Pic(page, "studio_logo"))
        .preserveAspect = true;
    BeatRow row = LayOutBeats(page.GetScene().GetPlatform().assets.DefaultFont());
    for (int i = 0; i < 4; ++i)
        Label(Place(page, kBeats[i], {0.5f, 0.5f}, {row.x[i], kBeatsY},
                    {row.width[i] + 2 * kBeatsPad, 140}),
              kBeatWords[i], row.size, palette::white);
    // The title is larger on squat screens and smaller on tall ones; its frame carries the
    // scale so the title's own entrance animation stays free to scale it.
    SceneObject& titleFrame = Place(page, "TitleFrame", {0.5f, 0.5f}, {0, kTitleY}, {960, 480});
    titleFrame.Add<UIScalerVsAspectRatio>();
    Image(Place(titleFrame, "Title", {0.5f, 0.5f}, {0, 0}, {960, 480}), Pic(page, "title"))
        .preserveAspect = true;
    Label(Place(page, "TapText", {0.5f, 0.5f}, {0, kTapY}, {900, 100}), "Tap anywhere", 66,
          palette::white);

    // The whole screen is the tap button; it takes the tap once the logo has played.
    SceneObject& tap = Fill(page, "TapButton");
    Image(tap, nullptr, Colour::Clear(), true);
    game_parts::ReachScreenEdges(tap);  // a tap anywhere on the screen, bands included
    auto& next = tap.Add<ButtonElement>();
    next.interactable = false;

    auto& handler = page.Add<IntroPageHandler>();
    pages.intro = &handler;
    IntroPageHandler* h = &handler;
    handler.nextButton = &next;
    handler.IntroPage = &page;
    handler.menuPage = pages.hubObj;
    handler.tutorialManagerObj = pages.tutorialObj;
    next.AddClick([h] { h->StartOutro(); });

    // Added after the handler, which looks it up and plays the logo when created.
    auto& anim = page.Add<AnimationPlayer>();
    anim.AddState("PLWLogoIntro", LogoClip());
    anim.AddState("TapAnywhereIntro", TapIntroClip(), true);
    anim.AddState("TapAnywhereOutro", TapOutroClip());
    AnimationPlayer* a = &anim;
    anim.Bind("PlayJan", [h] { h->PlayJan(); });
    anim.Bind("PlayKen", [h] { h->PlayKen(); });
    anim.Bind("PlayPon", [h] { h->PlayPon(); });
    anim.Bind("PlayPonTwo", [h] { h->PlayPonTwo(); });
    anim.Bind("EnableButton", [h] { h->EnableButton(); });
    anim.Bind("TapAnywhere", [a] { a->Play("TapAnywhereIntro"); });
    // "FromIntroToMenu", at the end of the outro, is bound by the cover's builder.
}

void BuildWarningPage(SceneObject& root, MenuPages& pages) {
    SceneObject& page = Fill(root, "WarningPage");
    pages.warningObj = &page;
    game_parts::KeepInSafeArea(page);
    auto& handler = page.Add<WarningIntroHandler>();
    pages.warning = &handler;
    handler.introPage = pages.introObj;

    SceneObject& card = Place(page, "Card", {0.5f, 0.5f}, {0, 40}, {940, 980});
    Rounded(Image(card, Pic(page, "panel")), 980);
    Image(Place(card, "Icon", {0.5f, 0.5f}, {0, 320}, {190, 190}), Pic(page, "speaker_on"),
          kCaption)
        .preserveAspect = true;
    Label(Place(card, "Heading", {0.5f, 0.5f}, {0, 150}, {860, 100}), "Before you play", 70,
          kCaption);
    auto& body = Label(Place(card, "Text", {0.5f, 0.5f}, {0, -150}, {860, 460}),
                       "Jan Ken Beat calls every beat out\nloud and gets faster as you play.\n\n"
                       "Turn the sound up, mind the people\naround you, and take a break\n"
                       "whenever you need one.",
                       44, kCaption);
    body.lineSpacing = 1.15f;
}
