// How the versus game looks at the screens players have: a 16:9 phone, a tall phone and a
// tablet. The two thrown hands are what both players look at when the round is judged.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "platform/TextLabel.h"
#include "support/Screens.h"
#include "versus/VersusFixture.h"

class VersusLook : public VersusGame, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }
    // Whether an object's text reads upright for the top player: its up runs down the screen.
    bool FacesTop(const std::string& path) {
        Vec2 c[4];
        Obj(path).Rect().CanvasCorners(c);
        return c[3].y < c[0].y;
    }
    static constexpr const char* kTopSide = "VersusGame/TopBand/TopSide/";
};

TEST_P(VersusLook, ShownHandsAreWholeBetweenTheBandsAndHiddenOnesUnderThem) {
    Open(1);
    Box field = BoxOf(Obj("VersusGame/Field"));
    SceneObject& top = Obj("VersusGame/Field/TopHand");
    SceneObject& bottom = Obj("VersusGame/Field/BotHand");

    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    // Before the throw both hands wait out of sight, under their bands.
    EXPECT_GE(BoxOf(top).bottom, field.top);
    EXPECT_LE(BoxOf(bottom).top, field.bottom);
    Tap(kBottom + HandName(Hand::PAPER));

    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both slides have ended
    Box red = BoxOf(top), blue = BoxOf(bottom);
    red.top -= kHandWristShare * red.Height();
    blue.bottom += kHandWristShare * blue.Height();
    for (const Box& hand : {red, blue}) {
        EXPECT_TRUE(hand.Inside(field))
            << "hand " << hand.left << ".." << hand.right << " x " << hand.bottom << ".."
            << hand.top << " in the field " << field.left << ".." << field.right << " x "
            << field.bottom << ".." << field.top;
        EXPECT_GE(hand.Height(), 0.4f * 880) << "large: 40 % of the field on a 16:9 phone";
    }
    EXPECT_FALSE(red.Overlaps(blue)) << "the two hands do not cover each other";
    // The rule is what the shown hands are compared by: neither hand covers it.
    Box rule = BoxOf(Obj("VersusGame/Field/RuleCard"));
    EXPECT_TRUE(rule.Inside(field));
    EXPECT_FALSE(rule.Overlaps(BoxOf(top)));
    EXPECT_FALSE(rule.Overlaps(BoxOf(bottom)));
}

// The top player reads the call, the mark, the score and the hearts turned toward them, and
// each says what the bottom player's says.
TEST_P(VersusLook, TheTopPlayerReadsTheCallTheMarkTheScoreAndTheHeartsFacingThem) {
    Open(1);
    const std::string call = std::string(kTopSide) + "Beat/MidText";
    const std::string topMark = "VersusGame/Field/TopFacing/Marker";
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    EXPECT_FALSE(Active(call)) << "no call over the hand buttons while the top player picks";

    TopPicks(Hand::ROCK);
    struct Beat {
        VGM::ROUNDPHASE phase;
        const char* text;
    } beats[] = {{VGM::ROUNDPHASE::JAN, "JAN"},
                 {VGM::ROUNDPHASE::KEN, "KEN"},
                 {VGM::ROUNDPHASE::PON, "PON"},
                 {VGM::ROUNDPHASE::PONTWO, "PON !"}};
    for (const Beat& b : beats) {
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == b.phase; })) << b.text;
        if (b.phase == VGM::ROUNDPHASE::JAN) Tap(kBottom + HandName(Hand::SCISSORS));
        EXPECT_EQ(Text("VersusGame/Field/Beat/MidText"), b.text);
        EXPECT_TRUE(Active(call)) << b.text;
        EXPECT_EQ(Text(call), b.text);
        EXPECT_TRUE(FacesTop(call)) << b.text;
        EXPECT_FALSE(FacesTop("VersusGame/Field/Beat/MidText")) << b.text;
    }
    // Scissors against rock: a miss, a cross for both, a heart gone on both sides.
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame/Field/Marker"); }));
    Frame();
    EXPECT_TRUE(Active(topMark));
    EXPECT_TRUE(FacesTop(topMark));
    EXPECT_EQ(Comp<ImageElement>(topMark).picture,
              Comp<ImageElement>("VersusGame/Field/Marker").picture);
    EXPECT_EQ(Comp<ImageElement>(topMark).picture->Name(), "cross");
    ASSERT_TRUE(RunUntil([&] { return engine->Lives() == 2; }));
    ASSERT_TRUE(RunUntil(  // the hearts are updated as the round ends
        [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Seconds(0.6f);  // the heart's animation has ended
    for (int i = 0; i < 3; ++i) {
        std::string heart = "Hearts/Heart" + std::to_string(i) + "/Full";
        EXPECT_EQ(Obj(std::string(kTopSide) + heart).Rect().localScale.x,
                  Obj(std::string(kBottom) + heart).Rect().localScale.x)
            << heart;
    }
    EXPECT_EQ(Obj(std::string(kTopSide) + "Hearts/Heart2/Full").Rect().localScale.x, 0);
    EXPECT_TRUE(FacesTop(std::string(kTopSide) + "Hearts"));

    // Rock against scissors: a point, shown to both.
    Round(Hand::SCISSORS, Hand::ROCK);
    EXPECT_EQ(Text(std::string(kTopSide) + "Score"), "1");
    EXPECT_EQ(Text(std::string(kBottom) + "Score"), "1");
    EXPECT_TRUE(FacesTop(std::string(kTopSide) + "Score"));
}

// Fingers: the top player's hand buttons at their three places leave a gap a thumb can rest
// in, the back button stands clear of them, and every control pressed in play is large.
TEST_P(VersusLook, EveryControlPressedInPlayIsAThumbWideAndClearOfItsNeighbours) {
    Open(1);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    std::vector<Box> hands;
    for (const char* h : {"Rock", "Paper", "Scissors"}) {
        Box b = BoxOf(Obj(std::string(kTop) + h));
        EXPECT_GE(b.Width(), 122) << h;
        EXPECT_LE(b.Width(), 151) << h;
        hands.push_back(b);
    }
    std::sort(hands.begin(), hands.end(),
              [](const Box& a, const Box& b) { return a.left < b.left; });
    for (size_t i = 1; i < hands.size(); ++i)
        EXPECT_GE(hands[i].left - hands[i - 1].right, 24) << "between hand buttons " << i;
    Box back = BoxOf(Obj(std::string(kTopSide) + "BackButton"));
    for (const Box& h : hands) {
        float gapX = std::max(h.left - back.right, back.left - h.right);
        float gapY = std::max(h.bottom - back.top, back.bottom - h.top);
        EXPECT_GE(std::max(gapX, gapY), 24) << "the back button beside a hand button";
    }
    // The others, each where it is pressed: the back button, OK and cancel, the bottom
    // player's buttons at their smaller size, the pause button during the beats.
    auto wide = [&](const std::string& path) {
        Box b = BoxOf(Obj(path));
        EXPECT_GE(std::min(b.Width(), b.Height()), 122) << path;
    };
    wide(std::string(kTopSide) + "BackButton");
    Tap(std::string(kTop) + "Rock");
    wide(std::string(kTop) + "OkButton");
    wide(std::string(kTop) + "CancelButton");
    Tap(std::string(kTop) + "OkButton");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    for (const char* h : {"Rock", "Paper", "Scissors"}) wide(kBottom + std::string(h));
    ASSERT_TRUE(Active("VersusGame/Pause/PauseButton"));
    wide("VersusGame/Pause/PauseButton");
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusLook, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The end panel: a card facing each player with the same message, its score drawn large, and
// a back button with its caption on each card; the top player's button leaves too.
TEST_P(VersusLook, EachPlayerReadsTheEndPanelOnACardOfTheirOwnAndCanLeaveFromIt) {
    Open(1);
    Round(Hand::ROCK, Hand::PAPER);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Tap(std::string(kTopSide) + "BackButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 3));
    const std::string cards[2] = {"VersusGame/EndPanel/Bottom/Card",
                                  "VersusGame/EndPanel/Top/Card"};
    Box canvas = CanvasBox(S().Root());
    for (const std::string& card : cards) {
        SCOPED_TRACE(card);
        EXPECT_EQ(Text(card + "/ScoreText"), "FINISHED\nWITH SCORE\n\n1");
        EXPECT_GT(Comp<TextLabel>(card + "/ScoreText").lastLineScale, 1.5f);
        EXPECT_EQ(Obj(card + "/ScoreText").Rect().localScale.x, 1);
        EXPECT_EQ(Text(card + "/ScoreText/BackCaption"), "Menu");
        EXPECT_TRUE(BoxOf(Obj(card + "/ScoreText/BackButton")).Inside(BoxOf(Obj(card))));
        EXPECT_TRUE(BoxOf(Obj(card)).Inside(canvas));
        EXPECT_EQ(Comp<ImageElement>(card).colour.a, 1) << "the card is in";
    }
    EXPECT_FALSE(FacesTop(cards[0] + "/ScoreText"));
    EXPECT_TRUE(FacesTop(cards[1] + "/ScoreText"));
    EXPECT_FALSE(BoxOf(Obj(cards[0])).Overlaps(BoxOf(Obj(cards[1]))));

    Tap(cards[1] + "/ScoreText/BackButton");
    EXPECT_TRUE(Panel().Exiting());
    ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 1));
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu"));
}
