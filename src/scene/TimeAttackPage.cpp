#include "scene/TimeAttackPage.h"

#include <string>
#include <utility>

#include "look/Palette.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/KeyButtons.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/RoundBeats.h"
#include "scene/AlphaFollower.h"
#include "scene/FacingCopy.h"
#include "scene/GamePageParts.h"
#include "scene/MenuWidgets.h"
#include "scene/PauseOverlay.h"
#include "scene/PlayerKeys.h"
#include "scene/SinglePlayerPageServices.h"
#include "sound/AudioManager.h"
#include "timeattack/TABotControl.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TANPCControl.h"
#include "timeattack/TAResulterHandler.h"
#include "timeattack/TATopControl.h"
#include "timeattack/TimeAttackGameManager.h"

using namespace menu_ui;

namespace {
// A decided player's band: a second, darker veil over the closed buttons.
constexpr Colour kResultBlocker{0.06f, 0.09f, 0.20f, 0.35f};

// Each player's band along their own edge, with the three hand buttons and the rule below
// them; above it the player's area, where their hand slides in and their call is shown.
constexpr float kBandHeight = 400;
constexpr float kButtonSize = 270;
constexpr float kHandSize = 270;
constexpr float kMidHandSize = 250;
// The call, from the centre of its half (240 above it at the reference height).
constexpr float kCallY = 240;
constexpr float kMarkerY = kBandHeight + 110;

using game_parts::kHandButtonPictures;
using game_parts::kHandNames;

// A layer over a whole half, turned round for the player across the device.
SceneObject& Facing(SceneObject& half, const std::string& name, bool top) {
    SceneObject& layer = Fill(half, name);
    layer.Rect().rotation = top ? 180.f : 0.f;
    return layer;
}

struct Side {
    game_parts::Beat call;
    TextLabel* rule = nullptr;
    TextLabel* score = nullptr;
    ImageElement* mark = nullptr;
    SceneObject* buttonBlocker = nullptr;
    SceneObject* resultBlocker = nullptr;
    SceneObject* field = nullptr;  // the area above the band, unturned: the hand slides here
    ButtonElement* buttons[3] = {};
};

// One player's half of the page. Drawn bottom to top: the call, the player's hand, then the
// band with the buttons (so the hand slides out from under it), score and mark.
Side BuildSide(SceneObject& page, const char* name, bool top,
               void (TimeAttackGameManager::*pick)(int), TimeAttackGameManager& engine) {
    Side side;
    SceneObject& half = page.AddChild(name);
    half.Rect().SetAnchors({0, top ? 0.5f : 0.f}, {1, top ? 1.f : 0.5f});
    half.Rect().sizeDelta = {0, 0};

    SceneObject& calls = Facing(half, "CallLayer", top);
    side.call = game_parts::BuildBeat(calls, {0, kCallY});

    // Unturned, so the hand's anchored positions are the ones its slider is given: its
    // anchor is the band's inner edge.
    SceneObject& field = half.AddChild("Field");
    field.Rect().Stretch();
    field.Rect().sizeDelta = {0, -kBandHeight};
    field.Rect().anchoredPosition = {0, top ? -kBandHeight / 2 : kBandHeight / 2};
    side.field = &field;

    SceneObject& player = Facing(half, "Player", top);
    SceneObject& band = game_parts::Band(player, "Band", false, kBandHeight);

    for (int i = 0; i < 3; ++i) {
        SceneObject& b =
            Place(band, kHandNames[i], {0.5f, 0}, {-340.f + 340.f * static_cast<float>(i), 235},
                  {kButtonSize, kButtonSize});
        ButtonElement& button = game_parts::PictureButton(b, kHandButtonPictures[i]);
        // A race is decided by the touch: the answer goes in as the finger lands.
        button.AddPointerDown([&engine, pick, i] { (engine.*pick)(i + 1); });
        side.buttons[i] = &button;
    }
    // The engine's cover over the buttons, then the result's: both take presses.
    side.buttonBlocker = &Fill(band, "ButtonBlocker");
    Image(*side.buttonBlocker, Pic(band, "blocker"), game_parts::kHandBlocker, true);
    game_parts::ToScreenEdge(*side.buttonBlocker, false, game_parts::kHandBlocker);
    side.resultBlocker = &Fill(band, "ResultBlocker", false);
    Image(*side.resultBlocker, nullptr, kResultBlocker, true);
    game_parts::ToScreenEdge(*side.resultBlocker, false, kResultBlocker);
    // The rule over both covers: it is read while the buttons are closed too.
    side.rule = &Label(Place(band, "Rule", {0.5f, 0}, {0, 50}, {1000, 60}), "", 36, kPale);

    side.score = &Label(Place(player, "Score", {0.5f, 0}, {380, kMarkerY}, {300, 130}), "0/10", 90,
                        palette::white);
    side.score->alsoSays = round_beats::ScoreTexts(true);
    SceneObject& mark = Place(player, "Mark", {0.5f, 0}, {-290, kMarkerY}, {170, 170}, false);
    side.mark = &Image(mark, Pic(mark, "tick"));
    side.mark->preserveAspect = true;
    side.mark->alsoShown = {Pic(mark, "cross")};
    return side;
}

// A hand slider's picture on an object anchored at one point of its parent, in a colour
// ("blue" or "red"). (Its first frame puts it in place.)
template <class Slider>
Slider& BuildHand(SceneObject& parent, Vec2 anchor, float size, float rotation,
                  const std::string& colour) {
    SceneObject& o = Place(parent, "Hand", anchor, {0, 0}, {size, size});
    o.Rect().rotation = rotation;
    auto& slider = o.Add<Slider>();
    slider.rockHand = Pic(o, "hand_" + colour + "_rock");
    ImageElement& image = Image(o, slider.rockHand);
    image.preserveAspect = true;
    // The other shapes the hand takes, made ready with the page before its first beat.
    image.alsoShown = {Pic(o, "hand_" + colour + "_paper"), Pic(o, "hand_" + colour + "_scissors")};
    return slider;
}

// The top player's hand in red, as in the versus game: the engine deals the blue pictures
// to every hand, and this one shows the red picture of the same hand instead.
void ShowInRed(TAHandSlider& hand, const TimeAttackGameManager& engine, SceneObject& page) {
    const Picture* dealt[3] = {engine.handRockSprite, engine.handPaperSprite,
                               engine.handScissorSprite};
    for (int i = 0; i < 3; ++i) {
        hand.enginePictures[i] = dealt[i];
        hand.ownPictures[i] = Pic(page, std::string("hand_red_") + game_parts::kHandPictureHands[i]);
    }
}

TAEndGameControl& BuildEndPanel(SceneObject& page, TimeAttackGameManager& engine,
                                ParticleSystemManager::Emitters& confetti) {
    SceneObject& panel = Fill(page, "EndPanel", false);
    auto& ctl = panel.Add<TAEndGameControl>();
    ctl.taManager = &engine;
    // Transparent at first, and keeps presses off the game from the start.
    SceneObject& background = Fill(panel, "Background");
    game_parts::ReachScreenEdges(background);
    ctl.bgImg = &Image(background, nullptr, ctl.starBlueTrans, true);
    // Confetti from the winner's edge, over the background and under the words. Each winner
    // sees the same burst: up from their own edge toward the middle and falling back, so the
    // top winner's is the bottom one's turned round (the single-player panel's top emitter
    // rains down the screen instead).
    confetti = BuildConfetti(panel);
    const ParticleEmitter& bottom = *confetti.bot;
    ParticleEmitter& top = *confetti.top;
    top.position = {bottom.position.x, -bottom.position.y, bottom.position.z};
    top.rotation = {-bottom.rotation.x, bottom.rotation.y, bottom.rotation.z};
    top.gravityModifier = -bottom.gravityModifier;
    top.speedMin = bottom.speedMin;
    top.speedMax = bottom.speedMax;
    // The words and the back button, turned to face the winner.
    SceneObject& flipper = Fill(panel, "Flipper");
    ctl.recFlipper = &flipper.Rect();
    // A card of the bands' deep blue under the words, coming in with them: confetti falls
    // behind it, so the words stay readable wherever a piece is.
    SceneObject& card = Place(flipper, "Card", {0.5f, 0.5f}, {0, -10}, {1000, 920});
    Rounded(Image(card, Pic(card, "panel"), game_parts::kBand), 920);
    ctl.textOne = &Label(Place(flipper, "TextOne", {0.5f, 0.5f}, {0, 300}, {1040, 200}), "YOU WIN!",
                         160, ctl.trans);
    ctl.textTwo = &Label(Place(flipper, "TextTwo", {0.5f, 0.5f}, {0, 110}, {1040, 110}),
                         "First to ten points", 64, ctl.trans);
    SceneObject& back =
        RoundButton(flipper, "BackButton", "button_back", {0.5f, 0.5f}, {0, -240}, 190, [&ctl] {
            if (ctl.Finished())
                if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
            ctl.BackButton();
        });
    TextLabel& caption =
        Label(Place(flipper, "BackCaption", {0.5f, 0.5f}, {0, -385}, {400, 70}), "Menu", 44, palette::white);
    // The back button comes in with the words, as it works only once they are in.
    for (auto [target, factor] :
         {std::pair<Graphic*, float>{back.Get<ImageElement>(), 1.f}, {&caption, 1.f},
          {card.Get<ImageElement>(), 1.f}}) {
        auto& follow = target->Object().Add<AlphaFollower>();
        follow.source = ctl.textOne;
        follow.target = target;
        follow.factor = factor;
    }
    return ctl;
}
}  // namespace

TimeAttackPage BuildTimeAttackPage(SceneObject& root, Material* backgroundPattern) {
    SceneObject& page = Fill(root, "TimeAttackGame", false);
    game_parts::KeepInSafeArea(page);
    auto& engine = page.Add<TimeAttackGameManager>();
    // Desktop keys: 1, 2, 3 or J, K, L for the bottom player, Q, W, E for the top one.
    auto& keys = page.Add<KeyButtons>();
    engine.handRockSprite = Pic(page, "hand_blue_rock");
    engine.handPaperSprite = Pic(page, "hand_blue_paper");
    engine.handScissorSprite = Pic(page, "hand_blue_scissors");

    // The middle: the round bar across, the card the drawn hand slides into.
    SceneObject& middle = Place(page, "Middle", {0.5f, 0.5f}, {0, 0}, {1080, 300});
    engine.fillBarImg = &game_parts::BuildRoundBar(middle, {0.5f, 0.5f}, {0, 0}, 1000);
    SceneObject& card = Place(middle, "Card", {0.5f, 0.5f}, {0, 0}, {300, 300});
    Rounded(Image(card, Pic(card, "panel"), palette::handCard), 300);
    card.Rect().clipChildren = true;  // the hand hides beyond the card's left edge
    // The drawn hand points right, the way it slides in; either player reads it sideways.
    engine.midHand = &BuildHand<TANPCControl>(card, {0.5f, 0.5f}, kMidHandSize, -90, "blue");

    Side bottom =
        BuildSide(page, "Bottom", false, &TimeAttackGameManager::BotPlayerPickButton, engine);
    Side top = BuildSide(page, "Top", true, &TimeAttackGameManager::TopPlayerPickButton, engine);
    // The bottom player's hand blue, the top player's red (the middle hand, nobody's, blue).
    engine.botHand = &BuildHand<TABotControl>(*bottom.field, {0.5f, 0}, kHandSize, 0, "blue");
    engine.topHand = &BuildHand<TATopControl>(*top.field, {0.5f, 1}, kHandSize, 180, "red");
    ShowInRed(*engine.topHand, engine, page);

    engine.boxText = bottom.call.text;
    engine.shakerAnim = bottom.call.shaker;
    // The call is shown to both players: the top player's copy follows the bottom one's
    // text, size, colour and beat shake.
    auto& mirror = page.Add<FacingCopy>();
    mirror.source = &bottom.call.shaker->Object();
    mirror.target = &top.call.shaker->Object();
    auto& rule = page.Add<game_parts::RuleCaption>();
    rule.mode = [&engine] { return engine.Mode(); };
    rule.labels[0] = bottom.rule;
    rule.labels[1] = top.rule;

    engine.botBlocker = bottom.buttonBlocker;
    engine.topBlocker = top.buttonBlocker;
    engine.botScoreText = bottom.score;
    engine.topScoreText = top.score;
    auto& resulter = page.Add<TAResulterHandler>();
    resulter.checkMarkSprite = Pic(page, "tick");
    resulter.redCrossSprite = Pic(page, "cross");
    resulter.topBlocker = top.resultBlocker;
    resulter.botBlocker = bottom.resultBlocker;
    resulter.topMarkImage = top.mark;
    resulter.botMarkImage = bottom.mark;
    engine.resultHandler = &resulter;

    player_keys::BindBottomHands(keys, bottom.buttons);
    // The top player's keys by place as that player sees them: rock, paper, scissors.
    for (int i = 0; i < 3; ++i) keys.Bind(player_keys::kTop[i], top.buttons[i]);

    TimeAttackPage out{&page, &engine, nullptr, {}};
    engine.endControl = &BuildEndPanel(page, engine, out.confetti);

    // The hider over everything, the end panel included; it looks like the bare background.
    SceneObject& hider = Fill(page, "Hider");
    game_parts::ReachScreenEdges(hider);
    engine.initBlocker = &PageCover(hider, backgroundPattern);

    // The hider's fade, the ready-go call and the beats can be paused (the corner button on
    // the bottom player's side, the back key, the app going away); leaving a paused game
    // fades the hider in and returns to the multiplayer menu, as after a finished game.
    PauseSetup pause;
    pause.twoPlayer = true;
    pause.buttonPosition = {95, kBandHeight + 95};
    pause.underWay = [&engine] { return engine.UnderWay(); };
    pause.leave = [&engine] { engine.LeaveGame(); };
    out.pause = &BuildPauseOverlay(page, std::move(pause));
    return out;
}
