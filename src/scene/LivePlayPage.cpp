// The live-play caller: pick one of nine tempos with minus and plus (a row of rising bars
// shows it), press play, and the phone calls the beats once while the bar below fills.
#include "look/Palette.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scene/GamePageParts.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "sound/PlayLivePageHandler.h"

using namespace menu_ui;

namespace {
constexpr Colour kTrack{1, 1, 1, 0.22f};
constexpr float kBarsBase = 90;  // the bars stand on this line, from the centre
constexpr float kBarWidth = 50;

// The bar picture drawn with its round ends kept, at the given thickness.
ImageElement& Bar(SceneObject& o, Colour colour, float thickness) {
    ImageElement& img = Image(o, Pic(o, "bar"), colour);
    img.sliceBorder = 30;
    img.sliceScale = thickness / 60.f;
    return img;
}
}  // namespace

void BuildLivePlayPage(SceneObject& hub, MenuPages& pages, Material* pattern) {
    SceneObject& page = Fill(hub, "LivePlayPage", false);
    auto& handler = page.Add<PlayLivePageHandler>();
    pages.livePlay = &handler;
    handler.settingsPage = pages.settingsObj;
    PlayLivePageHandler* h = &handler;

    Label(Place(page, "Heading", {0.5f, 1}, {0, -130}, {760, 120}), "Live Play", 84,
          palette::white);
    handler.backButton = BackButton(page, [h] { h->BackButton(); }).Get<ButtonElement>();
    Label(Place(page, "Help", {0.5f, 1}, {0, -330}, {1000, 140}),
          "Pick a tempo, press play, and throw\nyour hands on the second PON!", 46, palette::white)
        .lineSpacing = 1.1f;

    // The tempo: minus, the nine bars, plus.
    Label(Place(page, "TempoLabel", {0.5f, 0.5f}, {0, 470}, {600, 70}), "Tempo", 54,
          palette::white);
    SceneObject& bars = Place(page, "Bars", {0.5f, 0.5f}, {0, kBarsBase}, {720, 10});
    for (int k = 0; k < 9; ++k) {
        float x = -300 + 75 * static_cast<float>(k);
        float height = 90 + 25 * static_cast<float>(k);
        auto slot = [&](const std::string& name) -> SceneObject& {
            SceneObject& o = Place(bars, name, {0.5f, 0.5f}, {x, 0}, {kBarWidth, height});
            o.Rect().pivot = {0.5f, 0};  // stands on the base line
            return o;
        };
        Image(slot("Track" + std::to_string(k)), nullptr, kTrack);
        handler.bars.push_back(&Image(slot("Bar" + std::to_string(k)), nullptr, Colour::Clear()));
    }
    RoundButton(page, "MinusButton", "button_minus", {0.5f, 0.5f}, {-445, kBarsBase + 110}, 150,
                [h] { h->ReduceButton(); });
    RoundButton(page, "PlusButton", "button_plus", {0.5f, 0.5f}, {445, kBarsBase + 110}, 150,
                [h] { h->AddButton(); });

    // Play, its caption, and the call's progress.
    SceneObject& play = RoundButton(page, "PlayButton", "button_play", {0.5f, 0.5f}, {0, -250}, 340,
                                    [h] { h->PlayVoice(); });
    handler.playButton = play.Get<ButtonElement>();
    handler.playText = &Label(Place(page, "PlayText", {0.5f, 0.5f}, {0, -560}, {900, 260}), "play",
                              250, palette::white);
    // Narrower than the page, so it keeps clear of the corner hand on the shortest screens.
    SceneObject& track = Place(page, "Progress", {0.5f, 0.5f}, {0, -790}, {620, 56});
    Bar(track, kTrack, 56);
    SceneObject& fill = Fill(track, "Fill");
    ImageElement& fillImg = Image(fill, Pic(page, "bar"));
    fillImg.fillMethod = ImageElement::FillMethod::Horizontal;
    handler.fillBar = &fillImg;

    // The blocker over the whole page: page blue and pattern, like the bare background.
    SceneObject& blocker = Fill(page, "Blocker");
    handler.blockerImage = &PageCover(blocker, pattern);
    game_parts::ReachScreenEdges(blocker);  // the whole screen, as the background it matches
}
