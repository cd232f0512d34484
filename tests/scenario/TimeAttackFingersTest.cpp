// Two players at once through the real input path: each finger its own pointer, going down
// and up on the buttons of the real page; then both players' keys and the back key.
#include "platform/ButtonElement.h"
#include "scenario/TimeAttackFixture.h"
#include "scene/PlayerKeys.h"

using TARound = TimeAttackGameManager::ROUNDPHASE;

namespace {
// Turns a hand into its place in a player's key array: rock 0, paper 1, scissors 2. It needs a
// picked hand, which Right always returns.
int Index(TimeAttackGameManager::JANKENTYPE h) { return static_cast<int>(h) - 1; }
}  // namespace

// The press alone must decide the answer. Score and label are read while the finger is still down,
// and the score again after the lift, so an answer given twice would show as 2.
TEST_F(TimeAttackGame, AHandButtonAnswersWhenItsFingerGoesDown) {
    Open(1);
    ToFirstPon();
    Hand right = Right(engine->EnemyHand());
    Down(1, Button(false, right));
    Frame();
    EXPECT_EQ(engine->BotHand(), right);
    EXPECT_EQ(engine->BotScore(), 1) << "scored before the finger lifts";
    EXPECT_EQ(Score(false), "1/10");
    Seconds(0.5f);
    Up(1, Button(false, right));
    Frame();
    EXPECT_EQ(engine->BotScore(), 1) << "the lift adds nothing";
}

// Both fingers land in the same frame; the first one down is answered first.
TEST_F(TimeAttackGame, TwoPressesInOneFrameAreBothDeliveredInTheOrderTheyHappened) {
    // The second finger always belongs to the other player. A player whose press came too late
    // gets a cross just like one who answered wrongly, so the marks cannot tell the two apart;
    // secondAnswered does, by whether a hand was recorded.
    struct Case {
        const char* what;
        bool firstTop;
        bool firstRight, secondRight;
        int topScore, botScore;
        const char *topMark, *botMark;
        bool secondAnswered;
    } cases[] = {
        {"top wrong, then bottom right", true, false, true, 0, 1, "cross", "tick", true},
        {"bottom wrong, then top right", false, false, true, 1, 0, "tick", "cross", true},
        {"both wrong", true, false, false, 0, 0, "cross", "cross", true},
        // The first right answer closed the second player's buttons earlier in the frame.
        {"top right first: bottom's press does nothing", true, true, true, 1, 0, "tick", "cross",
         false},
        {"bottom right first: top's press does nothing", false, true, true, 0, 1, "cross", "tick",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1);
        ToFirstPon();
        Hand shown = engine->EnemyHand();
        bool secondTop = !c.firstTop;
        // Both presses are queued before the single Frame below, so only their order in the queue
        // separates them. With two right hands the first takes the point and the score ends 1 to
        // 0.
        Down(1, Button(c.firstTop, c.firstRight ? Right(shown) : Wrong(shown)));
        Down(2, Button(secondTop, c.secondRight ? Right(shown) : Wrong(shown)));
        Frame();
        EXPECT_EQ(engine->TopScore(), c.topScore);
        EXPECT_EQ(engine->BotScore(), c.botScore);
        EXPECT_EQ(Mark(true), c.topMark);
        EXPECT_EQ(Mark(false), c.botMark);
        Hand second = secondTop ? engine->TopHand() : engine->BotHand();
        EXPECT_EQ(second != Hand::NotPicked, c.secondAnswered);
        // Both fingers lift over the rock button whichever one they pressed. The scores compared
        // after the round show that the place of the lift does not matter.
        Up(1, Button(c.firstTop, Hand::ROCK));
        Up(2, Button(secondTop, Hand::ROCK));
        ASSERT_TRUE(ToRoundsEnd()) << "both decided: the round goes on";
        EXPECT_EQ(engine->TopScore(), c.topScore);
        EXPECT_EQ(engine->BotScore(), c.botScore);
    }
}

TEST_F(TimeAttackGame, AFingerHeldOnOneButtonNeverBlocksTheOtherPlayer) {
    Open(1);
    ASSERT_TRUE(ToRound(TARound::KEN));
    // The top player rests a finger on a closed button before PON and keeps it there.
    Down(1, Button(true, Hand::PAPER));
    Frame();
    ToFirstPon();
    // One extra frame with the buttons open gives the resting finger its chance to be taken for an
    // answer.
    Frame();
    EXPECT_EQ(engine->TopHand(), Hand::NotPicked)
        << "a finger that went down on the closed buttons answers nothing when they open";
    Hand right = Right(engine->EnemyHand());
    // The tap uses pointer 2 because pointer 1 is still down on the top half; the same pointer
    // could not stand for a second finger.
    Tap(Button(false, right), 2);
    EXPECT_EQ(engine->BotScore(), 1);
    Up(1, Button(true, Hand::PAPER));
    Frame();
    ASSERT_TRUE(ToRoundsEnd());

    // Next round: a finger held on a button the top player has already answered with.
    ToFirstPon();
    // Read again because this is a new round, and the right and wrong buttons follow from the hand
    // shown in it.
    Hand shown = engine->EnemyHand();
    Down(1, Button(true, Wrong(shown)));
    Frame();
    EXPECT_EQ(Mark(true), "cross");
    Tap(Button(false, Right(shown)), 2);
    EXPECT_EQ(engine->BotScore(), 2);
    Up(1, Button(true, Wrong(shown)));
    Frame();
}

// A finger belongs to the button it went down on. Sliding onto another button and lifting there
// must neither click that button nor release it from the finger that really holds it.
TEST_F(TimeAttackGame, LiftingOneFingerNeverClicksWhatTheOtherFingerIsOn) {
    Open(1);
    ToFirstPon();
    Hand shown = engine->EnemyHand();
    const std::string bottomWrong = Button(false, Wrong(shown));
    const std::string topRight = Button(true, Right(shown));
    Down(1, bottomWrong);
    Frame();
    Down(2, topRight);
    Frame();
    ASSERT_EQ(engine->TopScore(), 1);
    // Taken after both answers have made their sounds, so any increase later on could only come
    // from the sliding finger.
    int plays = TotalPlays();
    ButtonElement& held = Comp<ButtonElement>(topRight);
    EXPECT_TRUE(held.IsPressed());
    // The bottom finger slides over to the top player's button and lifts there.
    world->platform->input.QueueMove(1, world->Centre(Obj(topRight)));
    Up(1, topRight);
    Frame();
    EXPECT_TRUE(held.IsPressed()) << "still held by the other finger";
    EXPECT_EQ(engine->TopScore(), 1);
    EXPECT_EQ(engine->BotScore(), 0);
    EXPECT_EQ(Mark(true), "tick");
    EXPECT_EQ(Mark(false), "cross");
    EXPECT_EQ(TotalPlays(), plays) << "no answer, no sound";
    Up(2, topRight);
    Frame();
    EXPECT_FALSE(held.IsPressed());
    EXPECT_EQ(engine->TopScore(), 1);
}

TEST_F(TimeAttackGame, EachPlayersKeysAnswerInTheFrameTheyGoDownAndOnlyWhereAFingerCould) {
    // Round by round: the top player's Q, W, E (rock, paper, scissors, never shuffled), the
    // bottom player's 1, 2, 3 and then J, K, L.
    struct Case {
        bool top;
        // The global prefix is needed because inside the fixture the plain name Key means the
        // helper that presses a key, which hides the type.
        const ::Key* keys;
    } cases[] = {
        {true, player_keys::kTop}, {false, player_keys::kBottom}, {false, player_keys::kBottomAlt}};
    Open(1);
    // Slot 0 counts the top player's points and slot 1 the bottom's. All three rounds belong to
    // one game, so the scores add up to 1 for the top and 2 for the bottom.
    int points[2] = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top ? "top" : "bottom");
        ASSERT_TRUE(ToRound(TARound::KEN));
        // Pressed before the buttons open, so it must leave the hand unpicked; otherwise the keys
        // could answer earlier than a finger.
        Key(c.keys[0]);
        EXPECT_EQ(c.top ? engine->TopHand() : engine->BotHand(), Hand::NotPicked)
            << "closed before PON";
        ToFirstPon();
        Hand right = Right(engine->EnemyHand());
        Key(c.keys[Index(right)]);
        EXPECT_EQ(c.top ? engine->TopHand() : engine->BotHand(), right);
        ++points[c.top ? 0 : 1];
        EXPECT_EQ(engine->TopScore(), points[0]);
        EXPECT_EQ(engine->BotScore(), points[1]);
        // Closed again by the answer: another key of the same player changes nothing.
        Key(c.keys[(Index(right) + 1) % 3]);
        EXPECT_EQ(c.top ? engine->TopHand() : engine->BotHand(), right);
        ASSERT_TRUE(ToRoundsEnd());
    }
}

// Both keys are right, so only the order of arrival can decide. Running both orders matters: a
// rule that favoured one player would pass one of them and fail the other.
TEST_F(TimeAttackGame, TwoRightKeysInOneFrameScoreForTheFirstDown) {
    for (bool topFirst : {false, true}) {
        SCOPED_TRACE(topFirst ? "Q first" : "1 first");
        Open(1);
        ToFirstPon();
        int right = Index(Right(engine->EnemyHand()));
        ::Key top = player_keys::kTop[right], bottom = player_keys::kBottom[right];
        world->platform->input.QueueKey(topFirst ? top : bottom);
        world->platform->input.QueueKey(topFirst ? bottom : top);
        Frame();
        EXPECT_EQ(engine->TopScore(), topFirst ? 1 : 0);
        EXPECT_EQ(engine->BotScore(), topFirst ? 0 : 1);
    }
}

// One key has three meanings here: it opens and closes the pause card during play, does nothing
// while the end panel comes in, and leaves the game once that panel has finished.
TEST_F(TimeAttackGame, EscapePausesDuringPlayAndPressesTheFinishedPanelsBack) {
    Open(1);
    ASSERT_TRUE(ToRound(TARound::JAN));
    Key(::Key::Escape);
    EXPECT_TRUE(Active(std::string(kPage) + "/Pause/Overlay"));
    float clock = engine->Clock();
    Seconds(1);
    EXPECT_EQ(engine->Clock(), clock) << "the beat stands while paused";
    Key(::Key::Escape);
    EXPECT_FALSE(Active(std::string(kPage) + "/Pause/Overlay"));

    // Ten rounds won by the same player reach the target of 10 and end the game, which opens the
    // panel.
    for (int i = 0; i < 10; ++i) WinRound(true);
    ASSERT_TRUE(Active(kPanel));
    Key(::Key::Escape);
    EXPECT_TRUE(engine->Entry()) << "nothing while the panel fades in";
    EXPECT_FALSE(Active(std::string(kPage) + "/Pause/Overlay"));
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Key(::Key::Escape);
    // Entry drops at once with the key, while the page itself goes only a little later, hence the
    // wait that follows.
    EXPECT_FALSE(engine->Entry());
    ASSERT_TRUE(RunUntil([&] { return !Active(kPage); }, 2));
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu"));
}

TEST_F(TimeAttackGame, LeavingAPausedGameFadesTheHiderInAndReturnsToTheMultiplayerMenu) {
    Open(1);
    WinRound(false);
    ASSERT_TRUE(ToRound(TARound::KEN));
    Tap(std::string(kPage) + "/Pause/PauseButton");
    ASSERT_TRUE(Active(std::string(kPage) + "/Pause/Overlay"));
    Tap(std::string(kPage) + "/Pause/Overlay/Card/LeaveButton");
    EXPECT_FALSE(engine->Entry());
    EXPECT_TRUE(Active(std::string(kPage) + "/Hider"));
    EXPECT_FALSE(Active(std::string(kPage) + "/Pause/PauseButton"));
    // Noted while the page is still fading out and compared once it is gone: a beat that kept
    // running behind the hider would have moved on to another phase.
    TA::ROUNDPHASE round = engine->Round();
    ASSERT_TRUE(RunUntil([&] { return !Active(kPage); }, 2));
    EXPECT_EQ(engine->Round(), round) << "the beat stopped where it was";
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu"));
}
