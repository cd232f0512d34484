#include "scene/VersusPage.h"

#include <functional>
#include <string>
#include <utility>

#include "look/Palette.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/KeyButtons.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "round/HeartController.h"
#include "round/ResulterHandler.h"
#include "round/RoundBeats.h"
#include "scene/AlphaFollower.h"
#include "scene/FacingCopy.h"
#include "scene/GamePageParts.h"
#include "scene/MenuWidgets.h"
#include "scene/PauseOverlay.h"
#include "scene/PlayerKeys.h"
#include "sound/AudioManager.h"
#include "versus/VersusBotControl.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

using namespace menu_ui;
using game_parts::PictureButton;

namespace {
// The bands' height: the hands' hidden positions lie wholly under them.
constexpr float kBandHeight = 520;
// The thrown hands' pictures, and the wrist at the band side of each (60 of the art's 480).
constexpr Vec2 kHand{440, 440};
constexpr float kHandWrist = kHand.y * 60 / 480;
// The top player's hand buttons stand 175 apart: at 140 wide a thumb between two of them
// still has 35 units that press neither.
constexpr float kTopButton = 140;
// The end panel's cards, one in each half; white buttons on them get a pale blue tint.
constexpr Vec2 kEndCard{860, 820};
constexpr Colour kOnCard{0.84f, 0.89f, 0.99f, 1};

// Keeps copy in step with display (see FacingCopy); shown, when given, hides the copy.
FacingCopy& Copy(SceneObject& page, SceneObject& display, SceneObject& copy,
                 std::function<bool()> shown = {}) {
    auto& facing = page.Add<FacingCopy>();
    facing.source = &display;
    facing.target = &copy;
    facing.shown = std::move(shown);
    return facing;
}

// The top player's side, inside the top band turned half a turn so that it faces that
// player: the hand buttons with their prompt, OK and cancel, and the page's back button
// with the blocker that covers it during the beats.
void BuildTopSide(SceneObject& band, VersusGameManager& engine, VersusTopControl& top,
                  KeyButtons& keys) {
    SceneObject& side = Fill(band, "TopSide");
    side.Rect().rotation = 180;

    SceneObject& pick = Place(side, "TopControl", {0.5f, 0.5f}, {0, 0}, {600, 300});
    ButtonElement* hands[3];
    RectElement** recs[3] = {&top.rockButton, &top.paperButton, &top.scissorButton};
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = Place(pick, game_parts::kHandNames[i], {0.5f, 0.5f}, top.Place(i + 1),
                               {kTopButton, kTopButton}, false);
        hands[i] = &PictureButton(b, game_parts::kHandButtonPictures[i]);
        int n = i + 1;
        hands[i]->AddClick([&engine, n] { engine.EnemyPickButton(n); });
        *recs[i] = &b.Rect();
    }
    SceneObject& prompt = Place(pick, "PickText", {0.5f, 0.5f}, {0, 120}, {900, 80}, false);
    Label(prompt, "Pick a hand in secret", 50, palette::white);
    top.pickText = &prompt;

    SceneObject& ok = Place(pick, "OkButton", {0.5f, 0.5f}, {-120, -20}, {180, 180}, false);
    PictureButton(ok, "button_ok").AddClick([&engine] { engine.EnemyConfirm(); });
    SceneObject& cancel = Place(pick, "CancelButton", {0.5f, 0.5f}, {120, -20}, {180, 180}, false);
    PictureButton(cancel, "button_close").AddClick([&engine] { engine.EnemyBackToPicking(); });
    top.okButton = &ok;
    top.cancelButton = &cancel;

    // Q, W and E press whatever hand stands at the top player's left, middle and right.
    for (int k = 0; k < 3; ++k) {
        keys.Bind(player_keys::kTop[k], [&top, hands, k]() -> ButtonElement* {
            for (ButtonElement* b : hands)
                if (b->Object().Rect().anchoredPosition == top.Place(k + 1)) return b;
            return nullptr;
        });
    }
    keys.Bind(player_keys::kTopConfirm, ok.Get<ButtonElement>());
    keys.Bind(player_keys::kTopCancel, cancel.Get<ButtonElement>());

    // Only the top player's turn can end the game, so the back button is on that side.
    SceneObject& back = Place(side, "BackButton", {0, 0}, {120, 120}, {160, 160});
    PictureButton(back, "button_back").AddClick([&engine] { engine.BackButtonFunction(); });
    // The cover dims the round button in its own shape (a square one showed as a dark box).
    SceneObject& cover = Place(side, "BackButtonBlocker", {0, 0}, {120, 120}, {160, 160});
    Image(cover, Pic(cover, "button_circle"), game_parts::kHandBlocker, true);
    engine.backButtonBlocker = &cover;
}

// The bottom player's three hand buttons, with the blocker that closes them.
void BuildBottomHands(SceneObject& band, VersusGameManager& engine, KeyButtons& keys) {
    auto& bot = band.Add<VersusBotControl>();
    engine.botControl = &bot;
    RectElement** recs[3] = {&bot.recRock, &bot.recPaper, &bot.recScissor};
    ImageElement** selectors[3] = {&bot.rockSelector, &bot.paperSelector, &bot.scissorSelector};
    ButtonElement* buttons[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = Place(band, game_parts::kHandNames[i], {0.5f, 0.5f},
                               {-340.f + 340.f * static_cast<float>(i), 40}, {300, 300});
        b.Rect().localScale = bot.normalScale;
        buttons[i] = &PictureButton(b, game_parts::kHandButtonPictures[i]);
        // Picked it grows: that size is made ready with the page.
        b.Get<ImageElement>()->alsoScaled = {bot.bigScale.x / bot.normalScale.x};
        int n = i + 1;
        buttons[i]->AddClick([&engine, n] { engine.PlayerPickButton(n); });
        *recs[i] = &b.Rect();
        *selectors[i] = b.Get<ImageElement>();
    }
    SceneObject& blocker = Fill(band, "Blocker");
    Image(blocker, Pic(blocker, "blocker"), game_parts::kHandBlocker, true);
    game_parts::ToScreenEdge(blocker, false, game_parts::kHandBlocker);
    bot.blocker = &blocker;
    player_keys::BindBottomHands(keys, buttons);
}

// One player's card on the end panel, in the half of the page on that player's side (turned
// half a turn for the top player): the message, and under it the back button with "Menu",
// all of which grow in with the message. Returns the message's label.
TextLabel& EndCard(SceneObject& panel, const char* name, bool top, VersusEndGameMenu& menu) {
    SceneObject& half = panel.AddChild(name);
    half.Rect().SetAnchors({0, top ? 0.5f : 0.f}, {1, top ? 1.f : 0.5f});
    half.Rect().sizeDelta = {0, 0};
    half.Rect().rotation = top ? 180.f : 0.f;
    SceneObject& card = Place(half, "Card", {0.5f, 0.5f}, {0, 0}, kEndCard);
    Rounded(Image(card, Pic(card, "panel"), palette::white), kEndCard.y);
    auto& appear = card.Add<AlphaFollower>();  // the card comes in with the background
    appear.source = menu.bgImg;
    appear.target = card.Get<ImageElement>();

    SceneObject& message = Place(card, "ScoreText", {0.5f, 0.5f}, {0, 100}, {800, 460});
    message.Rect().localScale = {0, 0, 0};
    TextLabel& text = Label(message, "", 72, palette::caption);
    text.lastLineScale = 2.2f;  // the score, large under its heading
    SceneObject& back = Place(message, "BackButton", {0.5f, 0}, {0, -90}, {160, 160});
    Image(back, Pic(back, "button_back"), kOnCard, true);
    Button(back, [&menu] {
        if (menu.Finished() && !menu.Exiting())
            if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
        menu.BackButton();
    });
    Label(Place(message, "BackCaption", {0.5f, 0}, {0, -215}, {400, 60}), "Menu", 44,
          palette::caption);
    return text;
}

// Closes the game: the blue background, then a card facing each player with "FINISHED WITH
// SCORE" and the score, and the back button; the cover fades in on the way back to the
// multiplayer menu.
VersusEndGameMenu& BuildEndPanel(SceneObject& page) {
    SceneObject& panel = Fill(page, "EndPanel", false);
    auto& menu = panel.Add<VersusEndGameMenu>();
    // Transparent at first; it also keeps fingers off the game below.
    SceneObject& background = Fill(panel, "Background");
    game_parts::ReachScreenEdges(background);
    menu.bgImg = &Image(background, nullptr, Colour::Clear(), true);
    menu.scoreText = &EndCard(panel, "Bottom", false, menu);
    TextLabel& topText = EndCard(panel, "Top", true, menu);
    Copy(panel, menu.scoreText->Object(), topText.Object());
    SceneObject& closer = Fill(panel, "Closer");
    game_parts::ReachScreenEdges(closer);
    menu.bgImgCloser = &Image(closer, nullptr, Colour::Clear());
    menu.versusPage = &page;
    return menu;
}
}  // namespace

VersusPage BuildVersusPage(SceneObject& root) {
    VersusPage out;
    SceneObject& page = Fill(root, "VersusGame", false);
    game_parts::KeepInSafeArea(page);
    out.page = &page;
    // Keys first: they press in the input phase anyway, before any engine step.
    auto& keys = page.Add<KeyButtons>();
    auto& engine = page.Add<VersusGameManager>();
    out.engine = &engine;

    // The field between the bands, where the two hands meet.
    SceneObject& field = Fill(page, "Field");
    field.Rect().sizeDelta = {0, -2 * kBandHeight};
    for (int i = 0; i < 3; ++i) {
        std::string hand = game_parts::kHandPictureHands[i];
        const Picture* red = Pic(page, "hand_red_" + hand);
        const Picture* blue = Pic(page, "hand_blue_" + hand);
        const Picture** top[3] = {&engine.topRockSprite, &engine.topPaperSprite,
                                  &engine.topScissorSprite};
        const Picture** bot[3] = {&engine.handRockSprite, &engine.handPaperSprite,
                                  &engine.handScissorSprite};
        *top[i] = red;
        *bot[i] = blue;
    }
    // Both hands start hidden under their bands; the engine moves them only while they slide.
    // Each picture's wrist runs off its band side; the pivots are set so that a shown hand
    // keeps only that wrist under its band and the hand itself is whole between the bands.
    SceneObject& topHand = Place(field, "TopHand", {0.5f, 1}, engine.HandHidePos(), kHand);
    topHand.Rect().pivot = {0.5f, 1 - (kHandWrist - engine.TopShowPos().y) / kHand.y};
    engine.topHandImg = &Image(topHand, engine.topRockSprite);
    engine.topHandImg->preserveAspect = true;
    SceneObject& botHand =
        Place(field, "BotHand", {0.5f, 0}, Vec2{0, 0} - engine.HandHidePos(), kHand);
    botHand.Rect().pivot = {0.5f, (engine.BotShowPos().y + kHandWrist) / kHand.y};
    engine.botHandImg = &Image(botHand, engine.handRockSprite, Colour::Clear());
    engine.botHandImg->preserveAspect = true;
    // The other shapes each hand takes, made ready with the page before its first beat.
    engine.topHandImg->alsoShown = {engine.topPaperSprite, engine.topScissorSprite};
    engine.botHandImg->alsoShown = {engine.handPaperSprite, engine.handScissorSprite};

    game_parts::Beat beat = game_parts::BuildBeat(field, {0, 0});
    engine.shakerAnim = beat.shaker;
    engine.midBoxText = beat.text;
    engine.resultHandler = &game_parts::BuildMarker(field, {340, -170});
    // The tick or cross again, turned for the top player at the mirrored place.
    SceneObject& facingTop = Fill(field, "TopFacing");
    facingTop.Rect().rotation = 180;
    game_parts::BuildMarker(facingTop, {340, -170});
    Copy(page, engine.resultHandler->Object(), *facingTop.Child("Marker"));

    // The rule the bottom player answers by, in the field's bottom-right corner beside the
    // hand's path (the pause button has the other corner), on a card of the band's blue:
    // the hands are compared with it when they are shown, so neither covers it.
    SceneObject& ruleCard = Place(field, "RuleCard", {1, 0}, {-160, 80}, {276, 116});
    Rounded(Image(ruleCard, Pic(ruleCard, "button_round"), game_parts::kBand), 116);
    auto& rule = page.Add<game_parts::RuleCaption>();
    rule.mode = [&engine] { return engine.Mode(); };
    rule.twoLines = true;
    rule.labels[0] = &Label(Fill(ruleCard, "Rule"), "", 38, palette::white);

    SceneObject& topBand = game_parts::Band(page, "TopBand", true, kBandHeight);
    auto& top = topBand.Add<VersusTopControl>();
    engine.topControl = &top;
    BuildTopSide(topBand, engine, top, keys);

    SceneObject& bottom = game_parts::Band(page, "BottomBand", false, kBandHeight);
    BuildBottomHands(bottom, engine, keys);
    // Along the band's top edge, where the bottom hand cannot cover it.
    engine.fillBarImg = &game_parts::BuildRoundBar(bottom, {0.5f, 1}, {0, -36}, 960);
    engine.heartControl = &game_parts::BuildHearts(bottom, {0, 0}, {250, 75});
    SceneObject& score = Place(bottom, "Score", {1, 0}, {-220, 75}, {360, 120});
    engine.scoreText = &Label(score, "0", 100, palette::white);
    engine.scoreText->alsoSays = round_beats::ScoreTexts(false);

    // What the top player reads of the game, in the top band (turned to face that player):
    // while the beats run, the call where the hand buttons stood; always, the score and
    // hearts along that player's edge, beside the back button.
    SceneObject& topSide = *topBand.Child("TopSide");
    game_parts::Beat topCall = game_parts::BuildBeat(topSide, {0, 40});
    Copy(page, beat.shaker->Object(), topCall.shaker->Object(), [&top] {
        return top.Phase() == VersusTopControl::TOPCONTROLPHASE::WAITING;
    });
    SceneObject& topHearts = game_parts::BuildHearts(topSide, {1, 0}, {-250, 80}).Object();
    Copy(page, engine.heartControl->Object(), topHearts);
    SceneObject& topScore = Place(topSide, "Score", {0, 0}, {400, 80}, {300, 120});
    Label(topScore, "0", 100, palette::white);
    Copy(page, score, topScore);

    // The hider: opaque page blue over everything when a game is prepared, fading out.
    SceneObject& hider = Fill(page, "Hider");
    game_parts::ReachScreenEdges(hider);
    engine.initBlocker = &Image(hider, nullptr, palette::starBlue, true);

    out.endPanel = &BuildEndPanel(page);
    engine.endGameMenu = out.endPanel;
    // Made ready once the last round is judged, not with the page's first beats.
    page.GetScene().PrepareApart(out.endPanel->Object());

    // The beats and the hider's fade can be paused (the corner button, the back key, the app
    // going away); while the top player picks, nothing runs and the back key ends the game
    // instead. Leaving a paused game ends it there, with the end panel and the score so far.
    PauseSetup pause;
    pause.twoPlayer = true;
    pause.leaveCaption = "End game";
    // The field's bottom-left corner, above the bottom band, where no hand or marker comes.
    pause.buttonPosition = {95, kBandHeight + 95};
    pause.underWay = [&engine, &panel = out.endPanel->Object()] {
        bool beats = engine.Phase() == VersusGameManager::GAMEPHASE::JANKENING;
        // Not while a first game's tutorial is up: the hider waits for it to close.
        bool fading = engine.HiderProgress() < 1 && engine.TutorialSeen();
        return (beats || fading) && !panel.ActiveSelf();
    };
    pause.leave = [&engine] { engine.BackButtonFunction(); };
    out.pause = &BuildPauseOverlay(page, std::move(pause));
    return out;
}
