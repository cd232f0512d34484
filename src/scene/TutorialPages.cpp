// The tutorial overlay: a card over the game page with the pages of one game kind, a page
// counter, next and previous buttons, a close button, and "Let's play!" on the last page.
// Closing the card starts the game behind it.
#include <functional>
#include <string>
#include <vector>

#include "look/Palette.h"
#include "menus/TutorialManager.h"
#include "menus/TutorialPagesControlHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/GamePageParts.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"

using namespace menu_ui;

namespace {
constexpr Colour kDim{0.10f, 0.15f, 0.30f, 0.85f};
constexpr Vec2 kCardPos{0, 30};
constexpr Vec2 kCardSize{960, 1500};
constexpr float kArtY = 190;  // the middle of a page's picture area, from the card's middle
constexpr Colour kBand = palette::band;
constexpr Colour kArtBack{0.88f, 0.92f, 0.99f, 1};

// A picture placed on a page's picture area (centred 280 above the card's middle).
ImageElement& Art(SceneObject& page, const std::string& name, const std::string& picture, Vec2 pos,
                  float size) {
    ImageElement& img = Image(Place(page, name, {0.5f, 0.5f}, {pos.x, kArtY + pos.y}, {size, size}),
                              Pic(page, picture));
    img.preserveAspect = true;
    return img;
}

void Word(SceneObject& page, const std::string& name, const std::string& text, Vec2 pos, float size,
          Colour colour = kCaption) {
    Label(Place(page, name, {0.5f, 0.5f}, {pos.x, kArtY + pos.y}, {420, size * 1.4f}), text, size,
          colour);
}

struct PageText {
    std::string title;
    std::string body;
};

// One page: its title above the picture area, its text below.
SceneObject& TutorialPage(SceneObject& set, int index, const PageText& text) {
    SceneObject& page = Fill(set, "Page" + std::to_string(index), index == 0);
    // A pale ground for the pictures, so that white buttons stand out on the white card.
    ImageElement& back = Image(Place(page, "ArtBack", {0.5f, 0.5f}, {0, kArtY}, {880, 480}),
                               Pic(set, "panel"), kArtBack);
    Rounded(back, 480);
    Label(Place(page, "Title", {0.5f, 0.5f}, {0, 480}, {880, 90}), text.title, 60, kCaption);
    auto& body =
        Label(Place(page, "Text", {0.5f, 0.5f}, {0, -230}, {880, 300}), text.body, 46, kCaption);
    body.lineSpacing = 1.15f;
    return page;
}

// A page set: its pages, the counter, next and previous, and "Let's play!" on its last page.
SceneObject& PageSet(SceneObject& card, const std::string& name, const std::string& kind,
                     const std::vector<PageText>& texts,
                     const std::vector<std::function<void(SceneObject&)>>& pictures,
                     TutorialManager* overlay) {
    SceneObject& set = Fill(card, name, false);
    auto& pagesHandler = set.Add<TutorialPagesControlHandler>();
    Label(Place(set, "Kind", {0.5f, 0.5f}, {-130, 615}, {600, 80}), kind, 58, kCaption,
          TextLabel::Align::Left);
    for (size_t i = 0; i < texts.size(); ++i) {
        SceneObject& page = TutorialPage(set, static_cast<int>(i), texts[i]);
        if (i < pictures.size() && pictures[i]) pictures[i](page);
        pagesHandler.pages.push_back(&page);
        if (i + 1 == texts.size()) {
            SceneObject& play = PillButton(page, "PlayButton", {0.5f, 0.5f}, {0, -500}, {520, 150},
                                           "Let's play!", 54, [overlay] { overlay->BackButton(); });
            play.Get<ImageElement>()->colour = palette::starBlue;  // stands out on the card
            play.Find("Caption")->Get<TextLabel>()->colour = palette::white;
        }
    }
    pagesHandler.pageText =
        &Label(Place(set, "Counter", {0.5f, 0.5f}, {0, -650}, {300, 80}), "1/1", 52, kCaption);
    TutorialPagesControlHandler* p = &pagesHandler;
    pagesHandler.previousButton =
        RoundButton(set, "PreviousButton", "button_prev", {0.5f, 0.5f}, {-330, -650}, 140,
                    [p] { p->PreviousButton(); })
            .Get<ButtonElement>();
    pagesHandler.nextButton =
        RoundButton(set, "NextButton", "button_next", {0.5f, 0.5f}, {330, -650}, 140,
                    [p] { p->NextButton(); })
            .Get<ButtonElement>();
    return set;
}

// Picture helpers shared by the page sets.
// The opponent's hands come down from under a band, as in the game.
void Band(SceneObject& page, float y, const std::string& name = "Band") {
    Image(Place(page, name, {0.5f, 0.5f}, {0, kArtY + y}, {820, 60}), nullptr, kBand);
}
void BeatPicture(SceneObject& page) {
    Art(page, "Hand", "hand_red_rock", {0, 50}, 300);
    Band(page, 190);
    Word(page, "Jan", "JAN", {-260, -150}, 80);
    Word(page, "Ken", "KEN", {0, -150}, 80);
    Word(page, "Pon", "PON", {260, -150}, 80);
}
void ButtonsPicture(SceneObject& page) {
    Art(page, "Rock", "hand_button_rock", {-260, 0}, 220);
    Art(page, "Paper", "hand_button_paper", {0, 0}, 220);
    Art(page, "Scissors", "hand_button_scissors", {260, 0}, 220);
}
void RulesPicture(SceneObject& page) {
    const char* answers[3] = {"hand_blue_paper", "hand_blue_scissors", "hand_blue_rock"};
    const char* rules[3] = {"Normal: beat it", "Inverted: lose to it", "Match: the same"};
    for (int i = 0; i < 3; ++i) {
        float y = 145 - 145 * static_cast<float>(i);  // centred on the picture area
        Art(page, "Shown" + std::to_string(i), "hand_red_rock", {-340, y}, 140);
        Art(page, "Answer" + std::to_string(i), answers[i], {-200, y}, 140);
        // Level with its own pair of hands.
        Label(Place(page, "Rule" + std::to_string(i), {0.5f, 0.5f}, {120, kArtY + y}, {480, 80}),
              rules[i], 46, kCaption, TextLabel::Align::Left);
    }
}
void HeartsPicture(SceneObject& page) {
    for (int i = 0; i < 3; ++i)
        Art(page, "Heart" + std::to_string(i), "heart", {-150 + 150 * static_cast<float>(i), 90},
            140);
    Art(page, "Tick", "tick", {-110, -110}, 150);
    Art(page, "Cross", "cross", {110, -110}, 150);
}

Clip EnableClip() {
    Clip c = NewClip();
    c->Fade("Dim", {{0, 0}, {0.3f, kDim.a}})
        .Position("Card", {{0, {kCardPos.x, kCardPos.y - 1900}}, {0.4f, kCardPos}}, Curve::EaseOut);
    return c;
}

Clip DisableClip() {
    Clip c = NewClip();
    c->Fade("Dim", {{0, kDim.a}, {0.35f, 0}})
        .Position("Card", {{0, kCardPos}, {0.3f, {kCardPos.x, kCardPos.y - 1900}}}, Curve::EaseIn)
        .Event(0.36f, "OnAnimFinishDisable");
    return c;
}
}  // namespace

void BuildTutorialOverlay(SceneObject& root, MenuPages& pages) {
    SceneObject& overlay = Fill(root, "TutorialOverlay", false);
    pages.tutorialObj = &overlay;
    auto& manager = overlay.Add<TutorialManager>();
    pages.tutorials = &manager;
    TutorialManager* m = &manager;

    // The card and its buttons lie inside the safe area; the dim covers the whole screen.
    game_parts::KeepInSafeArea(overlay);
    SceneObject& dim = Fill(overlay, "Dim");
    Image(dim, nullptr, kDim, true);  // the game behind takes no presses
    game_parts::ReachScreenEdges(dim);
    SceneObject& card = Place(overlay, "Card", {0.5f, 0.5f}, kCardPos, kCardSize);
    Rounded(Image(card, Pic(card, "panel"), palette::white, true), kCardSize.y);
    Label(Place(card, "Heading", {0.5f, 0.5f}, {-130, 675}, {600, 50}), "How to play", 36,
          kSoftCaption, TextLabel::Align::Left);

    manager.singleModeTutObj =
        &PageSet(card, "SingleSet", "Single player",
                 {{"On the beat", "Your opponent calls JAN, KEN, PON\nand shows a hand on PON."},
                  {"Answer in time",
                   "Tap your answer before the second\nPON! - in Normal, throw the hand\nthat "
                   "beats the one shown."},
                  {"Three rules", "Pick the rule on the menu, then\nchoose your opponent."},
                  {"Hearts and stages",
                   "A right answer scores a point, a miss\ncosts a heart. Score 10 points to\nbeat "
                   "a stage and meet the next\nopponent."}},
                 {BeatPicture, ButtonsPicture, RulesPicture, HeartsPicture}, m);
    manager.versusModeTutObj = &PageSet(
        card, "VersusSet", "Versus",
        {{"Face to face",
          "Put the phone between you. The top\nplayer sets a hand, the bottom\nplayer answers it."},
         {"Pick in secret",
          "The top player picks one of three\nshuffled hands and confirms it\nwith the tick. No "
          "peeking!"},
         {"Answer on the beat",
          "The bottom player answers before\nthe second PON! under the rule\nchosen on the menu."},
         {"Three hearts",
          "Each right answer scores and the\nbeat gets faster. A miss costs a\nheart; a miss "
          "with none left\nends the game."}},
        {[](SceneObject& p) {
             // As in the game: only the wrists under the bands, both hands whole.
             Art(p, "Top", "hand_red_paper", {0, 75}, 250);
             Band(p, 190);
             Art(p, "Bottom", "hand_blue_rock", {0, -75}, 250);
             Band(p, -190, "BottomBand");  // the player's hand comes up from below
         },
         [](SceneObject& p) {
             ButtonsPicture(p);
             Art(p, "Ok", "button_ok", {0, -200}, 130);
         },
         [](SceneObject& p) {
             Art(p, "Hidden", "hand_hidden", {0, 110}, 230);
             Art(p, "Rock", "hand_button_rock", {-230, -140}, 170);
             Art(p, "Paper", "hand_button_paper", {0, -140}, 170);
             Art(p, "Scissors", "hand_button_scissors", {230, -140}, 170);
         },
         HeartsPicture},
        m);
    manager.timeAttackModeTutObj =
        &PageSet(card, "TimeAttackSet", "Time Attack",
                 {{"A race for two",
                   "One player plays from the top edge,\none from the bottom, each with\nthree "
                   "hand buttons."},
                  {"Fastest answer wins",
                   "On PON a hand shows in the middle.\nAnswer it under the rule: the first\nright "
                   "answer takes the point."},
                  {"First to 10",
                   "A wrong answer closes only your own\nbuttons. The first player to reach\n10 "
                   "points wins."}},
                 {[](SceneObject& p) {
                      Art(p, "TopRock", "hand_button_rock", {-230, 150}, 150);
                      Art(p, "TopPaper", "hand_button_paper", {0, 150}, 150);
                      Art(p, "TopScissors", "hand_button_scissors", {230, 150}, 150);
                      Art(p, "BotRock", "hand_button_rock", {-230, -150}, 150);
                      Art(p, "BotPaper", "hand_button_paper", {0, -150}, 150);
                      Art(p, "BotScissors", "hand_button_scissors", {230, -150}, 150);
                  },
                  [](SceneObject& p) {
                      // As in the game: the drawn hand, blue, sideways in the middle card.
                      SceneObject& card =
                          Place(p, "HandCard", {0.5f, 0.5f}, {0, kArtY + 40}, {260, 260});
                      Rounded(Image(card, Pic(card, "panel"), palette::handCard), 260);
                      SceneObject& hand = Place(card, "Shown", {0.5f, 0.5f}, {0, 0}, {220, 220});
                      hand.Rect().rotation = -90;  // pointing right, the way it slides in
                      Image(hand, Pic(hand, "hand_blue_scissors")).preserveAspect = true;
                      Art(p, "Tick", "tick", {-280, -130}, 130);
                      Art(p, "Cross", "cross", {280, -130}, 130);
                  },
                  [](SceneObject& p) {
                      Art(p, "Star", "star", {0, 0}, 300);
                      Word(p, "Ten", "10", {0, -10}, 90, palette::caption);  // dark on the gold star
                  }},
                 m);

    // Closes the card; the game starts once it has left.
    RoundButton(card, "BackButton", "button_close", {0.5f, 0.5f}, {375, 640}, 140,
                [m] { m->BackButton(); });

    auto& anim = overlay.Add<AnimationPlayer>();
    anim.AddState("TutorialPageEnable", EnableClip());
    anim.AddState("TutorialPageDisable", DisableClip());
    anim.Bind("OnAnimFinishDisable", [m] { m->OnAnimFinishDisable(); });
    manager.anim = &anim;
}
