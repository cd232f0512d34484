#include "scene/SinglePlayerPage.h"

#include <memory>
#include <string>

#include "look/Palette.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/HeartController.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "scene/CaptionContrast.h"
#include "scene/GamePageParts.h"
#include "scene/MenuWidgets.h"
#include "scene/PauseOverlay.h"
#include "scene/PlayerKeys.h"
#include "scene/SinglePlayerPageServices.h"
#include "single/EndGameMenuController.h"
#include "single/GameCharacterManager.h"
#include "single/GamePlayManager.h"
#include "single/SidePlayAreaController.h"

namespace {
using game_parts::kBandEdge;
using game_parts::kHandBlocker;
// White buttons on the white card get a pale blue tint so their discs show.
constexpr Colour kOnCard = palette::onCard;

// The bands' height: the hands' retracted positions lie wholly under them.
constexpr float kBandHeight = 500;
// The thrown hands' pictures, and how much of a shown hand's wrist stays under its band (60
// of the art's 480). At this size a retracted hand lies wholly under its band too: a larger
// one left the red scissors' fingertips showing below the top band between throws.
constexpr Vec2 kHand{440, 440};
constexpr float kHandWrist = kHand.y * 60 / 480;

// The opponents, in the order of the stage titles.
const char* const kOpponents[12] = {"grandpa", "lady",    "chef",   "afro", "pirate", "cowboy",
                                    "geek",    "stripes", "shades", "king", "shogun", "ninja"};

// The scene's shared building blocks (placing, images, labels, clips).
using menu_ui::Clip;
using menu_ui::Image;
using menu_ui::Label;
using menu_ui::NewClip;
using menu_ui::Place;

// The start sequence: READY, GO, then the round clock starts.
Clip IntroClip() {
    Clip c = NewClip();
    c->Scale("Field/Beat/MidText", {{0, 0.3f}, {0.3f, 1.0f}, {1.0f, 0.3f}, {1.3f, 1.0f}},
             Curve::EaseOut)
        .Fade("Field/Beat/MidText", {{0, 0}, {0.15f, 1}, {1.7f, 1}})
        .Track("Field/Beat/MidText", AnimProperty::Rotation, {{0, 0}})
        .Event(0, "SetTextReady")
        .Event(1.0f, "SetTextGo")
        .Event(1.75f, "SetEmptyText")
        .Event(1.9f, "StartGame");
    return c;
}

Clip CharacterClip(bool pleased) {
    Clip c = NewClip();
    if (pleased) {  // a happy hop
        c->Scale("", {{0, 1}, {0.12f, 1.14f}, {0.3f, 0.97f}, {0.45f, 1}}, Curve::EaseOut)
            .Track("", AnimProperty::Rotation, {{0, 0}, {0.45f, 0}});
    } else {  // a sad shake
        c->Track("", AnimProperty::Rotation,
                 {{0, 0}, {0.08f, -9}, {0.18f, 8}, {0.28f, -5}, {0.38f, 3}, {0.5f, 0}})
            .Scale("", {{0, 1}, {0.2f, 0.93f}, {0.5f, 1}});
    }
    return c;
}

struct Faces {
    std::vector<const Picture*> usual, happy, sad;
};
Faces LoadFaces(Assets& assets) {
    Faces f;
    for (const char* name : kOpponents) {
        std::string base = std::string("opponent_") + name + "_";
        f.usual.push_back(assets.GetPicture(base + "usual"));
        f.happy.push_back(assets.GetPicture(base + "happy"));
        f.sad.push_back(assets.GetPicture(base + "sad"));
    }
    return f;
}

// A white button made of the rounded button picture, kept crisp at any width.
ImageElement& RoundButton(SceneObject& o, Assets& assets) {
    auto& img = Image(o, assets.GetPicture("button_round"), palette::white, true);
    img.sliceBorder = 65;
    img.sliceScale = o.Rect().sizeDelta.y / 140.f;
    o.Add<ButtonElement>();
    return img;
}

void BuildEndPanel(SceneObject& page, Assets& assets, SinglePlayerPage& out) {
    SceneObject& panel = page.AddChild("EndPanel", false);
    panel.Rect().Stretch();
    auto& anim = panel.Add<AnimationPlayer>();
    auto& ctl = panel.Add<EndGameMenuController>();

    SceneObject& bg = panel.AddChild("Background");
    bg.Rect().Stretch();
    game_parts::ReachScreenEdges(bg);
    ctl.bgImg = &Image(bg, nullptr, Colour::Clear(), true);  // also keeps presses off the game
    // Confetti falls over the background and behind the card, never across its words.
    out.confetti = BuildConfetti(panel);

    SceneObject& card = Place(panel, "Card", {0.5f, 0.5f}, {0, -2200}, {900, 1150});
    auto& cardImg = Image(card, assets.GetPicture("panel"), palette::white, true);
    cardImg.sliceBorder = 70;

    // After a game over: the score, the retry bought by a video, back and close.
    SceneObject& retry = card.AddChild("Retry");
    retry.Rect().Stretch();
    Label(Place(retry, "Title", {0.5f, 1}, {0, -115}, {860, 130}), "GAME OVER", 104,
          palette::caption);
    SceneObject& score = Place(retry, "Score", {0.5f, 1}, {0, -335}, {860, 260});
    ctl.scoreText = &Label(score, "Score\n0", 92, palette::caption);
    ctl.scoreText->lineSpacing = 1.05f;

    // A blue rim behind the white retry button, so it stands out on the white card.
    SceneObject& rim = Place(retry, "RetryRim", {0.5f, 0.5f}, {0, -40}, {644, 174});
    auto& rimImg = Image(rim, assets.GetPicture("bar"), kBandEdge);
    rimImg.sliceBorder = 30;
    rimImg.sliceScale = 174.f / 60.f;
    SceneObject& retryBtn = Place(retry, "RetryButton", {0.5f, 0.5f}, {0, -40}, {620, 150});
    ctl.retryButtonImg = &RoundButton(retryBtn, assets);
    retryBtn.Get<ButtonElement>()->AddClick([&ctl] { ctl.SetRetry(); });
    SceneObject& retryCaption = retryBtn.AddChild("Caption");
    retryCaption.Rect().Stretch();
    retryCaption.Rect().anchoredPosition = {0, 6};
    auto& contrast = retryCaption.Add<CaptionContrast>();
    contrast.ground = ctl.retryButtonImg;
    contrast.caption = &Label(retryCaption, "RETRY", 72, palette::caption);
    contrast.onLight = palette::caption;
    contrast.backdrop = kBandEdge;  // the rim shows through the dimmed button
    Label(Place(retry, "Hint", {0.5f, 0.5f}, {0, -160}, {860, 60}),
          "Watch a video to keep your score", 36, palette::softCaption);

    SceneObject& back = Place(retry, "BackButton", {0.5f, 0}, {-200, 215}, {170, 170});
    Image(back, assets.GetPicture("button_back"), kOnCard, true);
    back.Add<ButtonElement>().AddClick([&ctl] { ctl.SetBack(); });
    Label(Place(retry, "BackCaption", {0.5f, 0}, {-200, 88}, {300, 60}), "Rules", 38, palette::softCaption);
    SceneObject& close = Place(retry, "CloseButton", {0.5f, 0}, {200, 215}, {170, 170});
    Image(close, assets.GetPicture("button_leave"), kOnCard, true);
    close.Add<ButtonElement>().AddClick([&ctl] { ctl.CloseGame(); });
    Label(Place(retry, "CloseCaption", {0.5f, 0}, {200, 88}, {300, 60}), "Main menu", 38, palette::softCaption);

    // After a cleared stage.
    SceneObject& clear = card.AddChild("Clear", false);
    clear.Rect().Stretch();
    SceneObject& star = Place(clear, "Star", {0.5f, 0.5f}, {0, 200}, {340, 340});
    auto& starImg = Image(star, assets.GetPicture("star"));
    starImg.preserveAspect = true;
    SceneObject& other = Place(clear, "Text", {0.5f, 0.5f}, {0, -230}, {880, 320});
    ctl.otherText = &Label(other, "", 112, palette::caption);

    // The panel's states. The card waits below the screen while the background fades in.
    Clip hidden = NewClip();
    hidden->Position("Card", {{0, {0, -2200}}}).Length(0);
    Clip retryIntro = NewClip();
    retryIntro->Active("Card/Retry", {{0, true}})
        .Active("Card/Clear", {{0, false}})
        .Position("Card", {{0, {0, -1500}}, {0.45f, {0, 0}}}, Curve::EaseOut)
        .Scale("Card", {{0, 0.92f}, {0.45f, 1}});
    Clip retryOutro = NewClip();
    retryOutro->Position("Card", {{0, {0, 0}}, {0.5f, {0, -1600}}}, Curve::EaseIn)
        .Event(0.5f, "FadingOutFunction");
    Clip clearIntro = NewClip();
    clearIntro->Active("Card/Retry", {{0, false}})
        .Active("Card/Clear", {{0, true}})
        .Position("Card", {{0, {0, 0}}})
        .Scale("Card", {{0, 0}, {0.3f, 1.08f}, {0.45f, 1}, {2.7f, 1}, {3.0f, 0}}, Curve::EaseOut)
        .Scale("Card/Clear/Star", {{0, 0.6f}, {0.35f, 0.6f}, {0.6f, 1.2f}, {0.8f, 1}})
        .Track("Card/Clear/Star", AnimProperty::Rotation,
               {{0, -30}, {0.35f, -30}, {0.8f, 0}, {1.4f, 8}, {2.0f, -8}, {2.6f, 0}},
               Curve::EaseInOut)
        .Event(3.0f, "FinishedClearing");
    anim.AddState("EndGameHidden", hidden);
    anim.AddState("EndGameRetryIntro", retryIntro);
    anim.AddState("EndGameRetryOutro", retryOutro);
    anim.AddState("EndGameClearIntro", clearIntro);
    anim.defaultState = "EndGameHidden";
    anim.Bind("FadingOutFunction", [&ctl] { ctl.FadingOutFunction(); });
    anim.Bind("FinishedClearing", [&ctl] { ctl.FinishedClearing(); });
    out.endPanel = &ctl;
}
}  // namespace

SinglePlayerPage BuildSinglePlayerPage(SceneObject& root) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    SinglePlayerPage out;
    SceneObject& page = root.AddChild("SingleGame", false);
    page.Rect().Stretch();
    game_parts::KeepInSafeArea(page);
    out.page = &page;
    auto& anim = page.Add<AnimationPlayer>();
    auto& engine = page.Add<GamePlayManager>();
    // Desktop keys: 1, 2, 3 or J, K, L press rock, paper, scissors as a tap would.
    auto& keys = page.Add<KeyButtons>();
    out.engine = &engine;

    // The field between the bands, where the hands meet.
    SceneObject& field = page.AddChild("Field");
    field.Rect().Stretch();
    field.Rect().sizeDelta = {0, -2 * kBandHeight};

    // The hands slide out of the bands. Each picture's wrist runs off its band side; the
    // pivots are set so that a shown hand keeps only kHandWrist of that wrist under its band,
    // the hand itself whole between the bands, and a retracted one is out of sight.
    SceneObject& topHand = Place(field, "TopHand", {0.5f, 1}, engine.topInit, kHand);
    topHand.Rect().pivot = {0.5f, 1 - (kHandWrist - engine.topTarget.y) / kHand.y};
    engine.topHandImg = &Image(topHand, assets.GetPicture("hand_red_rock"));
    engine.topHandImg->preserveAspect = true;
    engine.topHandRec = &topHand.Rect();
    SceneObject& botHand = Place(field, "BotHand", {0.5f, 0}, engine.botInit, kHand);
    botHand.Rect().pivot = {0.5f, (engine.botTarget.y + kHandWrist) / kHand.y};
    engine.botHandImg = &Image(botHand, assets.GetPicture("hand_blue_rock"), Colour::Clear());
    engine.botHandImg->preserveAspect = true;
    engine.botHandRec = &botHand.Rect();
    engine.redRockTop = assets.GetPicture("hand_red_rock");
    engine.redPaperTop = assets.GetPicture("hand_red_paper");
    engine.redScissorTop = assets.GetPicture("hand_red_scissors");
    engine.blueRockBot = assets.GetPicture("hand_blue_rock");
    engine.bluePaperBot = assets.GetPicture("hand_blue_paper");
    engine.blueScissorBot = assets.GetPicture("hand_blue_scissors");
    // The other shapes each hand takes, made ready with the page before its first beat.
    engine.topHandImg->alsoShown = {engine.redPaperTop, engine.redScissorTop};
    engine.botHandImg->alsoShown = {engine.bluePaperBot, engine.blueScissorBot};

    game_parts::Beat beat = game_parts::BuildBeat(field, {0, -10});
    engine.shakerAnim = beat.shaker;
    engine.midBoxText = beat.text;
    engine.resultHandler = &game_parts::BuildMarker(field, {360, 235});

    // The opponent's band: mode and stage, portrait, score, hearts and the round bar.
    SceneObject& top = game_parts::Band(page, "TopBand", true, kBandHeight);

    SceneObject& modeObj = Place(top, "ModeText", {0, 1}, {250, -70}, {420, 70});
    engine.modeText = &Label(modeObj, "", 50, palette::white);
    SceneObject& stageObj = Place(top, "StageText", {1, 1}, {-250, -70}, {420, 70});
    engine.stageText = &Label(stageObj, "", 50, palette::white);

    SceneObject& portrait = Place(top, "Portrait", {0, 1}, {250, -285}, {300, 300});
    auto& face = Image(portrait, nullptr);
    face.preserveAspect = true;
    auto& faceAnim = portrait.Add<AnimationPlayer>();
    faceAnim.AddState("CharacterWin", CharacterClip(true));
    faceAnim.AddState("CharacterLose", CharacterClip(false));
    auto& character = portrait.Add<GameCharacterManager>();
    Faces faces = LoadFaces(assets);
    character.usualImages = faces.usual;
    character.winImages = faces.happy;
    character.loseImages = faces.sad;

    SceneObject& scoreObj = Place(top, "Score", {1, 1}, {-300, -215}, {560, 150});
    engine.scoreText = &Label(scoreObj, "", 130, palette::white);
    // A stage counts out of ten, the endless game on (the engine sets which as a game opens).
    engine.scoreText->alsoSays = round_beats::ScoreTexts(true);

    engine.heartControl = &game_parts::BuildHearts(top, {1, 1}, {-300, -360});
    engine.fillBarImg = &game_parts::BuildRoundBar(top, {0.5f, 0}, {0, 50}, 960);

    // The player's band: the three hand buttons and the blocker that closes them.
    SceneObject& bottom = game_parts::Band(page, "BottomBand", false, kBandHeight);

    auto& hands = bottom.Add<SidePlayAreaController>();
    out.hands = &hands;
    engine.playController = &hands;
    struct HandButton {
        const char* name;
        const char* picture;
        RectElement** rec;
        void (SidePlayAreaController::*down)();
        void (GamePlayManager::*pick)();
    };
    const HandButton buttons[3] = {
        {"Rock", "hand_button_rock", &hands.recRockRight, &SidePlayAreaController::RockDown,
         &GamePlayManager::SetPlayerRock},
        {"Paper", "hand_button_paper", &hands.recPaperRight, &SidePlayAreaController::PaperDown,
         &GamePlayManager::SetPlayerPaper},
        {"Scissors", "hand_button_scissors", &hands.recScissorRight,
         &SidePlayAreaController::ScissorDown, &GamePlayManager::SetPlayerScissor},
    };
    ButtonElement* handButtons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const HandButton& hb = buttons[i];
        SceneObject& b = Place(bottom, hb.name, {0.5f, 0.5f},
                               {-340.f + 340.f * static_cast<float>(i), 0}, {330, 330});
        b.Rect().localScale = hands.normalScale;
        ImageElement& look = Image(b, assets.GetPicture(hb.picture), palette::white, true);
        look.preserveAspect = true;
        // Picked it grows, pressed it shrinks: both sizes are made ready with the page.
        look.alsoScaled = {hands.selectedScale.x / hands.normalScale.x,
                           hands.smallScale.x / hands.normalScale.x};
        auto& button = b.Add<ButtonElement>();
        auto down = hb.down;
        auto pick = hb.pick;
        button.AddPointerDown([&hands, down] { (hands.*down)(); });
        button.AddPointerUp([&hands] { hands.ButtonUp(); });
        button.AddClick([&engine, pick] { (engine.*pick)(); });
        *hb.rec = &b.Rect();
        handButtons[i] = &button;
    }
    SceneObject& handBlocker = bottom.AddChild("Blocker");
    handBlocker.Rect().Stretch();
    Image(handBlocker, assets.GetPicture("blocker"), kHandBlocker, true);
    game_parts::ToScreenEdge(handBlocker, false, kHandBlocker);
    hands.blocker = &handBlocker;
    player_keys::BindBottomHands(keys, handButtons);

    // Covers the whole page while the start sequence plays.
    SceneObject& blocker = page.AddChild("InitialBlocker");
    blocker.Rect().Stretch();
    game_parts::ReachScreenEdges(blocker);
    Image(blocker, nullptr, Colour::Clear(), true);
    engine.initialBlocker = &blocker;

    BuildEndPanel(page, assets, out);
    engine.endGameMenu = out.endPanel;
    // Made ready once the last round is judged, not with the page's first beats.
    page.GetScene().PrepareApart(out.endPanel->Object());

    // The pause button sits in the field's bottom-left corner, just above the player's band,
    // where neither the hands nor the result marker ever come.
    PauseSetup pause;
    pause.buttonPosition = {95, kBandHeight + 95};
    pause.underWay = [&engine, &panel = out.endPanel->Object()] {
        using Phase = GamePlayManager::GAMEPHASE;
        bool running = engine.Phase() == Phase::GETTINGREADY || engine.Phase() == Phase::STARTED;
        return running && engine.Round() != GamePlayManager::ROUNDPHASE::CLEARING &&
               !panel.ActiveSelf();
    };
    out.pause = &BuildPauseOverlay(page, std::move(pause));

    anim.AddState("Intro", IntroClip());
    anim.Bind("SetTextReady", [&engine] { engine.SetTextReady(); });
    anim.Bind("SetTextGo", [&engine] { engine.SetTextGo(); });
    anim.Bind("SetEmptyText", [&engine] { engine.SetEmptyText(); });
    anim.Bind("StartGame", [&engine] { engine.StartGame(); });
    return out;
}
