/*
 * Builds the pieces that the game pages share and returns the component or element each page has
 * to drive. Clips and builders meet through child names: the shake clips move "MidText" and the
 * heart clips scale "Heart0/Full" and its neighbours, so a renamed child needs its track renamed
 * too. The parts start in a neutral state, with an empty call, a hidden marker and an empty bar.
 * RuleCaption differs in that it keeps itself up to date, on activation and every late frame.
 */
#include "scene/GamePageParts.h"

#include <iterator>
#include <string>

#include "look/Palette.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/HeartController.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "scene/MenuWidgets.h"
#include "screen/SafeAreaFit.h"

using namespace menu_ui;

namespace game_parts {
namespace {
constexpr Colour kBarTrack{0.12f, 0.19f, 0.36f, 1};
constexpr Colour kBarFill{1.0f, 0.80f, 0.22f, 1};

// The beat's shake: the middle text punches and tilts one way on JAN, the other on KEN.
Clip ShakerClip(float tilt) {
    Clip c = NewClip();
    // The punch and the tilt both settle within 0.2 s, back to scale 1 and no rotation. The single
    // alpha key puts the text at full strength for the call.
    c->Scale("MidText", {{0, round_beats::kCallPunch}, {0.2f, 1.0f}}, Curve::EaseOut)
        .Track("MidText", AnimProperty::Rotation, {{0, tilt}, {0.2f, 0}}, Curve::EaseOut)
        .Fade("MidText", {{0, 1}});
    return c;
}

// Hearts: each state sets all three, so any state can follow any other.
Clip HeartClip(int lost) {
    // lost is the number of hearts gone after this state, 1 to 3, or negative for the entrance.
    // Hearts go from the right: with lost = 2, Heart0 stays full, Heart1 swells and vanishes, and
    // Heart2 is held at 0.
    Clip c = NewClip();
    for (int i = 0; i < 3; ++i) {
        std::string path = "Heart" + std::to_string(i) + "/Full";
        if (lost < 0) {  // the entrance: three hearts pop in, one after another
            float t = 0.1f * static_cast<float>(i);
            // The third heart waits at 0 until 0.2, overshoots to 1.25 at 0.4 and settles at 0.55.
            c->Scale(path, {{0, 0}, {t, 0}, {t + 0.2f, 1.25f}, {t + 0.35f, 1}}, Curve::EaseOut);
        } else if (i == 3 - lost) {  // the heart that goes now
            c->Scale(path, {{0, 1}, {0.12f, 1.35f}, {0.35f, 0}}, Curve::EaseIn);
        } else {
            c->Scale(path, {{0, i < 3 - lost ? 1.f : 0.f}});
        }
    }
    return c;
}
}  // namespace

void ToScreenEdge(SceneObject& o, bool outerAtTop, Colour colour) {
    SceneObject& strip = o.AddChild("Strip");
    auto& fit = strip.Add<SafeAreaFit>();
    fit.mode = SafeAreaFit::Mode::Strip;
    fit.outerAtTop = outerAtTop;
    Image(strip, nullptr, colour, true);
}

SceneObject& Band(SceneObject& page, const char* name, bool atTop, float height) {
    SceneObject& band = page.AddChild(name);
    float edge = atTop ? 1.f : 0.f;
    // Both anchors lie on the same edge, so the width follows the page while sizeDelta gives the
    // height. With the pivot on that edge too, the band grows inward from it.
    band.Rect().SetAnchors({0, edge}, {1, edge});
    band.Rect().pivot = {0.5f, edge};
    band.Rect().sizeDelta = {0, height};
    Image(band, nullptr, kBand, true);
    // The band's colour runs on under a status bar or gesture bar to the screen's edge.
    ToScreenEdge(band, atTop, kBand);
    SceneObject& line = band.AddChild("Edge");
    // The line is anchored to the band's inner edge but keeps the band's pivot, so it lies just
    // outside the band. For a top band it hangs 8 below the bottom edge.
    line.Rect().SetAnchors({0, 1 - edge}, {1, 1 - edge});
    line.Rect().pivot = {0.5f, edge};
    line.Rect().sizeDelta = {0, 8};
    Image(line, nullptr, kBandEdge);
    return band;
}

void KeepInSafeArea(SceneObject& page) { page.Add<SafeAreaFit>().mode = SafeAreaFit::Mode::Inset; }

void ReachScreenEdges(SceneObject& cover) {
    cover.Add<SafeAreaFit>().mode = SafeAreaFit::Mode::Bleed;
}

ButtonElement& PictureButton(SceneObject& o, const std::string& picture) {
    Image(o, Pic(o, picture), palette::white, true).preserveAspect = true;
    return o.Add<ButtonElement>();
}

Beat BuildBeat(SceneObject& parent, Vec2 pos) {
    SceneObject& beat = Place(parent, "Beat", {0.5f, 0.5f}, pos, {1000, 300});
    Beat out;
    out.shaker = &beat.Add<AnimationPlayer>();
    // The two states differ only in the sign of the tilt, so the calls lean opposite ways.
    out.shaker->AddState("ShakerJan", ShakerClip(-8));
    out.shaker->AddState("ShakerKen", ShakerClip(8));
    out.text = &Label(Fill(beat, "MidText"), "", round_beats::kCallFontSize, palette::white);
    // Every word and size of the calls is made ready with the page, before the first beat.
    out.text->alsoSays.assign(std::begin(round_beats::kCalls), std::end(round_beats::kCalls));
    out.text->zoomsTo = round_beats::kCallPunch;
    return out;
}

ResulterHandler& BuildMarker(SceneObject& parent, Vec2 pos) {
    SceneObject& marker = Place(parent, "Marker", {0.5f, 0.5f}, pos, {220, 220}, false);
    auto& result = marker.Add<ResulterHandler>();
    result.checkMarkSprite = Pic(marker, "tick");
    result.redCrossSprite = Pic(marker, "cross");
    result.markImage = &Image(marker, result.checkMarkSprite);
    result.markImage->preserveAspect = true;
    result.markImage->alsoShown = {result.redCrossSprite};
    return result;
}

HeartController& BuildHearts(SceneObject& parent, Vec2 anchor, Vec2 pos) {
    SceneObject& hearts = Place(parent, "Hearts", anchor, pos, {420, 120});
    auto& anim = hearts.Add<AnimationPlayer>();
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -135, 0 and 135. The empty heart lies beneath and is not animated;
        // only "Full" is scaled, so a lost heart leaves its empty picture behind.
        SceneObject& h = Place(hearts, "Heart" + std::to_string(i), {0.5f, 0.5f},
                               {-135.f + 135.f * static_cast<float>(i), 0}, {112, 112});
        Image(h, Pic(h, "heart_empty")).preserveAspect = true;
        Image(Fill(h, "Full"), Pic(h, "heart")).preserveAspect = true;
    }
    anim.AddState("HeartIntro", HeartClip(-1));
    anim.AddState("HeartTwo", HeartClip(1));
    anim.AddState("HeartOne", HeartClip(2));
    anim.AddState("HeartZero", HeartClip(3));
    return hearts.Add<HeartController>();
}

ImageElement& BuildRoundBar(SceneObject& parent, Vec2 anchor, Vec2 pos, float width) {
    SceneObject& bar = Place(parent, "RoundBar", anchor, pos, {width, 36});
    Image(bar, Pic(bar, "bar"), kBarTrack);
    ImageElement& fill = Image(Fill(bar, "Fill"), Pic(bar, "bar"), kBarFill);
    fill.fillMethod = ImageElement::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    return fill;
}

namespace {
// The text broken at its space nearest the middle (unchanged without a space).
std::string OnTwoLines(std::string text) {
    // "one two three" has 13 characters and its middle at 6; the spaces at 3 and 7 are 3 and 1
    // away, so it breaks after "two". At equal distances the earlier space wins.
    size_t middle = text.size() / 2, best = std::string::npos;
    // The positions are unsigned, so the smaller is taken from the larger to keep the difference
    // from wrapping round.
    auto distance = [middle](size_t k) { return k > middle ? k - middle : middle - k; };
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || distance(i) < distance(best)) best = i;
    if (best != std::string::npos) text[best] = '\n';
    return text;
}
}  // namespace

void RuleCaption::Sync() {
    // Without a mode the labels keep the text they have.
    if (!mode) return;
    std::string rule = rule_mode::Rule(mode());
    // Broken before the comparison below, which must see the text as the labels hold it; otherwise
    // they would be rewritten every frame.
    if (twoLines) rule = OnTwoLines(rule);
    // A page with a single label leaves the other entry null, and it is passed over.
    for (TextLabel* l : labels)
        if (l && l->text != rule) l->text = rule;
}

}  // namespace game_parts
