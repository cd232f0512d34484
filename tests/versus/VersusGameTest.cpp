// The versus game played through the real scene: whole games, the round clock, judging in
// each mode, the shuffle, the back button and the end panel, and both players' keys.
#include <set>

#include "menus/MultiMenuPageHandler.h"
#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "platform/TextLabel.h"
#include "scene/PlayerKeys.h"
#include "support/Screens.h"
#include "versus/VersusBotControl.h"
#include "versus/VersusFixture.h"

namespace {
// Gives the winning answer under the normal rule only, so it suits games opened with mode 1.
// Whatever is neither ROCK nor PAPER falls through to ROCK, NotPicked included, so callers pass a
// real hand.
VersusGameManager::JANKENTYPE Beating(VersusGameManager::JANKENTYPE e) {
    using H = VersusGameManager::JANKENTYPE;
    return e == H::ROCK ? H::PAPER : e == H::PAPER ? H::SCISSORS : H::ROCK;
}
}  // namespace

TEST_F(VersusGame, AWholeGameToTheFourthMiss) {
    Open(1);
    Round(Hand::ROCK, Hand::PAPER);
    EXPECT_EQ(engine->Score(), 1);
    EXPECT_EQ(Comp<TextLabel>("VersusGame/BottomBand/Score").text, "1");
    // Indexed by the number of misses before this one. There is no fourth entry because the fourth
    // miss ends the game instead of changing the hearts.
    const char* hearts[3] = {"HeartTwo", "HeartOne", "HeartZero"};
    for (int miss = 0; miss < 4; ++miss) {
        SCOPED_TRACE(miss);
        // Nobody taps for the bottom player, so each of these rounds is lost through silence and
        // not through a wrong hand.
        TopPicks(Hand::SCISSORS);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }));
        // The life is already taken when RESULT begins, while the hearts follow at its end. The
        // count runs 2, 1, 0, -1, and it is -1, not 0, that ends the game.
        EXPECT_EQ(engine->Lives(), 2 - miss);
        // Kept as a copy, because the state is compared after the round has moved on.
        std::string before = Hearts().CurrentState();
        ASSERT_TRUE(RunUntil([&] { return engine->Round() != VGM::ROUNDPHASE::RESULT; }));
        if (miss < 3) {
            EXPECT_NE(before, hearts[miss]) << "the hearts change at the round's end";
            EXPECT_EQ(Hearts().CurrentState(), hearts[miss]);
            EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::ENEMYPICK) << "play goes on";
        }
    }
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::OVER);
    EXPECT_TRUE(Active("VersusGame/EndPanel"));
    EXPECT_TRUE(Playing(AudioManager::manager->winEndlessSound));
    // The 1 comes from the single round won before the misses.
    EXPECT_EQ(Comp<TextLabel>("VersusGame/EndPanel/Bottom/Card/ScoreText").text,
              "FINISHED\nWITH SCORE\n\n1");
    // The tutorial tells it so: play goes on with no heart left, the next miss ends it.
    EXPECT_NE(Obj("TutorialOverlay/Card/VersusSet/Page3/Text")
                  .Get<TextLabel>()
                  ->text.find("a miss with none left\nends the game"),
              std::string::npos);
}

TEST_F(VersusGame, JudgingInEachModeAndTheSpeed) {
    // e is the top player's hand and p the bottom player's. In mode 1 the bottom hand must beat
    // the top one, in mode 2 lose to it, and in mode 3 equal it.
    struct Case {
        int mode;
        Hand e, p;
        bool scores;
    } cases[] = {
        {1, Hand::ROCK, Hand::PAPER, true},     {1, Hand::ROCK, Hand::ROCK, false},
        {1, Hand::PAPER, Hand::ROCK, false},    {1, Hand::SCISSORS, Hand::NotPicked, false},
        {2, Hand::ROCK, Hand::SCISSORS, true},  {2, Hand::PAPER, Hand::PAPER, false},
        {2, Hand::SCISSORS, Hand::ROCK, false}, {3, Hand::PAPER, Hand::PAPER, true},
        {3, Hand::ROCK, Hand::PAPER, false},    {3, Hand::SCISSORS, Hand::NotPicked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + HandName(c.e));
        // Opened anew for every case, as the lives and speed below are counted from a new game's 3
        // and 0.25.
        Open(c.mode);
        // The page is opened with modes 1 to 3, while the engine's enum counts from 0.
        EXPECT_EQ(static_cast<int>(engine->Mode()), c.mode - 1);
        Round(c.e, c.p);
        EXPECT_EQ(engine->Score(), c.scores ? 1 : 0);
        EXPECT_EQ(engine->Lives(), c.scores ? 3 : 2);
        // One point adds 0.025 to the opening 0.25.
        EXPECT_FLOAT_EQ(engine->Speed(), c.scores ? 0.275f : 0.25f) << "a miss keeps the speed";
    }
}

TEST_F(VersusGame, NoBottomPickSlidesInAnInvisibleHandAndTheLaterPickCounts) {
    // Match mode lets the second round tell the two taps apart: against ROCK, Paper would miss and
    // Rock scores.
    Open(3);
    TopPicks(Hand::PAPER);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    EXPECT_EQ(Comp<ImageElement>("VersusGame/Field/BotHand").colour.a, 0);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::NOTREADY; }));
    EXPECT_EQ(engine->Lives(), 2);

    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    Tap(std::string(kBottom) + "Paper");
    Tap(std::string(kBottom) + "Rock");  // the later pick replaces the first
    // At speed 0.25 this moves the clock by only 0.05, so the buttons get time to change size well
    // before PON ! closes them at 0.8.
    Seconds(0.2f);
    auto& bot = Comp<VersusBotControl>("VersusGame/BottomBand");
    EXPECT_FLOAT_EQ(Obj("VersusGame/BottomBand/Rock").Rect().localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(Obj("VersusGame/BottomBand/Paper").Rect().localScale.x, 0.85f);
    // This is the size the button is heading for, while the two checks above read the size it has
    // reached.
    EXPECT_EQ(bot.TargetPaperScale().x, 0.85f);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    EXPECT_EQ(Comp<ImageElement>("VersusGame/Field/BotHand").colour.a, 1);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::NOTREADY; }));
    // Only the second tap could have scored, so the hand that was judged is the later one.
    EXPECT_EQ(engine->Score(), 1);
}

TEST_F(VersusGame, OneBeatPerFrameWhenAFramePassesTwo) {
    Open(1);
    TopPicks(Hand::ROCK);
    // 2 s at speed 0.25 is half a clock unit: every frame passes at least two thresholds.
    VGM::ROUNDPHASE expected[] = {VGM::ROUNDPHASE::JAN,    VGM::ROUNDPHASE::KEN,
                                  VGM::ROUNDPHASE::PON,    VGM::ROUNDPHASE::PONTWO,
                                  VGM::ROUNDPHASE::RESULT, VGM::ROUNDPHASE::NOTREADY};
    // The first frame takes the clock to about 0.5, past both 0.2 and 0.4, yet only JAN comes. KEN
    // waits for the next frame although its threshold is behind, and so on down the list, so no
    // beat is skipped however long a frame is.
    for (VGM::ROUNDPHASE r : expected) {
        Frame(2.0f);
        EXPECT_EQ(engine->Round(), r);
    }
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::ENEMYPICK);
}

TEST_F(VersusGame, TheSpeedStopsJustAboveItsCapAfterTenPoints) {
    Open(1);
    // Ten of these wins raise the speed from 0.25 by 0.025 each, and the last two must add
    // nothing.
    for (int i = 0; i < 12; ++i) Round(Hand::SCISSORS, Hand::ROCK);
    EXPECT_EQ(engine->Score(), 12);
    // Compared exactly: the steps added up in float land on the value just above 0.5, not on 0.5
    // itself. Adding them up in another way could give a different last digit.
    EXPECT_EQ(engine->Speed(), 0.50000006f);
    Round(Hand::SCISSORS, Hand::SCISSORS);
    EXPECT_EQ(engine->Speed(), 0.50000006f) << "a miss never lowers it";
}

TEST_F(VersusGame, TheShuffleUsesEveryPlaceAndACancelReshuffles) {
    Open(1);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    std::set<std::pair<int, int>> seen;  // (button, place)
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        // Called directly to draw a new order without playing a round for each.
        Top().Selecting();
        int r = Top().RockPos(), p = Top().PaperPos(), s = Top().ScissorPos();
        // Comparing as sets proves that the three places are all different and that each lies
        // between 1 and 3.
        ASSERT_EQ(std::set<int>({r, p, s}), std::set<int>({1, 2, 3}));
        seen.insert({0, r});
        seen.insert({1, p});
        seen.insert({2, s});
        orders.insert({r, p, s});
        // Ties the number to the screen: the button must really stand at the place it reports.
        EXPECT_EQ(Obj(std::string(kTop) + "Rock").Rect().anchoredPosition, Top().Place(r));
    }
    // Three buttons in three places make 9 pairs, and three places can be ordered in 6 ways. If
    // the orders are equally likely, the chance of missing a given one in 200 draws is (5/6)^200,
    // far too small to matter.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(orders.size(), 6u);
    // Cancelling again and again keeps drawing new orders.
    std::set<std::vector<int>> afterCancel;
    // There must be a pick before the first cancel. The tap at the end of the loop does the same
    // for the next cancel, and the last one leaves SCISSORS as the hand checked below.
    Tap(std::string(kTop) + "Paper");
    for (int i = 0; i < 40; ++i) {
        Tap(std::string(kTop) + "CancelButton");
        afterCancel.insert({Top().RockPos(), Top().PaperPos(), Top().ScissorPos()});
        Tap(std::string(kTop) + "Scissors");
    }
    EXPECT_GT(afterCancel.size(), 1u);
    EXPECT_EQ(engine->EnemyHand(), Hand::SCISSORS) << "the last press replaces the first";
}

TEST_F(VersusGame, BackDuringAPickEndsTheGameAndIsCoveredDuringTheBeats) {
    Open(1);
    // Gives the game a score of 1, so that the text on the end panel shows a score that was kept
    // and not just a zero.
    Round(Hand::ROCK, Hand::PAPER);
    TopPicks(Hand::ROCK);
    const std::string back = "VersusGame/TopBand/TopSide/BackButton";
    Tap(back);
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING) << "covered while the beats run";
    // The back key cannot reach it either: during the beats it pauses the round instead.
    Key(Key::Escape);
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING);
    ASSERT_TRUE(Active("VersusGame/Pause/Overlay"));
    float clock = engine->Clock();
    // At the speed of 0.275 reached by the one point, a running clock would gain 0.275 in this
    // second.
    Seconds(1);
    EXPECT_EQ(engine->Clock(), clock) << "the round stands still while paused";
    Key(Key::Escape);  // goes on
    EXPECT_FALSE(Active("VersusGame/Pause/Overlay"));
    // The round left unanswered has to run out first, since the back button is uncovered again
    // only when the top player's next pick begins.
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == VGM::GAMEPHASE::ENEMYPICK; }));
    Tap(back);
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::OVER);
    EXPECT_TRUE(Active("VersusGame/EndPanel"));
    EXPECT_EQ(Comp<TextLabel>("VersusGame/EndPanel/Bottom/Card/ScoreText").text,
              "FINISHED\nWITH SCORE\n\n1")
        << "the score reached so far (the unanswered round was a miss)";
}

TEST_F(VersusGame, ThePanelWaitsThenLeavesForTheMultiplayerMenuAndTheNextGameStartsFresh) {
    Open(2);
    // A win under the inverted rule leaves the score at 1 and the speed at 0.275, so the checks on
    // the second game cannot pass on values that simply never changed.
    Round(Hand::ROCK, Hand::SCISSORS);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Key(Key::Escape);  // the back key presses the page's back button while the top player picks
    ASSERT_TRUE(Active("VersusGame/EndPanel"));
    // Still inside the panel's first 1.5 s, so both the tap and the key that follow come too
    // early.
    Seconds(1.3f);
    Tap("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");
    Key(Key::Escape);  // the panel's button, not the page's
    EXPECT_FALSE(Panel().Exiting()) << "nothing in the panel's first 1.5 s";
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    // Time for a remembered press to take effect, now that the panel would accept one.
    Seconds(0.5f);
    EXPECT_FALSE(Panel().Exiting()) << "an early press is not remembered";
    Key(Key::Escape);
    EXPECT_TRUE(Panel().Exiting());
    ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 1));
    auto& multi = Comp<MultiMenuPageHandler>("MenuHub/MultiMenu");
    // Leaving goes to the first of the two menu steps, with both earlier choices back at 0, so the
    // next game has to be chosen from the start.
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu"));
    EXPECT_FALSE(Active("MenuHub/MultiMenu/ModeMenu"));
    EXPECT_EQ(multi.RetrieveMainValue(), 0);
    EXPECT_EQ(multi.RetrieveModeValue(), 0);

    // A second game, in Match, through the menu.
    Seconds(0.8f);
    Tap("MenuHub/MultiMenu/KindMenu/VersusButton");
    Seconds(0.8f);
    Tap("MenuHub/MultiMenu/ModeMenu/MatchButton");
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame"); }, 2));
    EXPECT_EQ(engine->Mode(), VGM::GAMEMODE::MATCH);
    EXPECT_EQ(engine->Lives(), 3);
    EXPECT_EQ(engine->Score(), 0);
    EXPECT_EQ(engine->Speed(), 0.25f);
    // The last game left its own state in the hearts' animation, so a new game has to put them
    // back to the intro.
    EXPECT_EQ(Hearts().CurrentState(), "HeartIntro");
    EXPECT_EQ(Comp<ImageElement>("VersusGame/EndPanel/Background").colour.a, 0);
    EXPECT_EQ(Comp<TextLabel>("VersusGame/Field/Beat/MidText").text, "")
        << "no call left over from the last game";
    // The back button (and key) stays covered under the fading hider, until the first pick.
    Key(Key::Escape);
    // Tries the button by touch as well as by key, since both lead to the same end of the game.
    Tap("VersusGame/TopBand/TopSide/BackButton");
    EXPECT_FALSE(Active("VersusGame/EndPanel"));
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == VGM::GAMEPHASE::ENEMYPICK; }, 2));
    // Checked again once the top player may pick, in case one of the early presses was kept and
    // acted on late.
    EXPECT_FALSE(Active("VersusGame/EndPanel"));
}

TEST_F(VersusGame, ASecondBackPressWhileThePanelIsLeftDoesNotStartTheCoverAgain) {
    Open(1);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Tap("VersusGame/TopBand/TopSide/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 3));
    // A reference, so it follows the fade as it runs, while the alpha saved below is a copy taken
    // at one moment.
    const Colour& cover = Comp<ImageElement>("VersusGame/EndPanel/Closer").colour;
    Tap("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");
    Seconds(0.3f);
    float before = cover.a;
    // The cover must be well on its way, or a fade started again from nothing would hardly differ
    // from one that goes on.
    ASSERT_GT(before, 0.4f);
    Tap("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");  // a double tap
    EXPECT_GE(cover.a, before) << "the cover goes on fading in";
    // The short limit is part of the check: a fade begun again at the second tap would need its
    // whole length once more.
    ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 0.3f));
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu"));
}

TEST_F(VersusGame, TheBackButtonsCoverDuringTheBeatsHasTheButtonsShape) {
    Open(1);
    TopPicks(Hand::ROCK);
    const std::string side = "VersusGame/TopBand/TopSide/";
    ASSERT_TRUE(Active(side + "BackButtonBlocker"));
    // The dimmed round button, not a dark square around it; still over all of the button.
    const ImageElement& cover = Comp<ImageElement>(side + "BackButtonBlocker");
    // Asserted, not expected, because the next check reads through this pointer.
    ASSERT_NE(cover.picture, nullptr);
    EXPECT_EQ(cover.picture->Name(), "button_circle");
    // The button's box must lie within the cover's, so that no edge of the button is left to
    // press.
    EXPECT_TRUE(BoxOf(Obj(side + "BackButton")).Inside(BoxOf(Obj(side + "BackButtonBlocker"))));
}

TEST_F(VersusGame, TheFirstGameWaitsForTheTutorial) {
    Open(1, false);
    // Longer than the 1.5 s allowed below for the whole way to the first pick, so a hider that did
    // not wait would have moved by now.
    Seconds(2);
    EXPECT_TRUE(Active("TutorialOverlay/Card/VersusSet"));
    EXPECT_EQ(engine->HiderProgress(), 0) << "the hider waits behind the tutorial";
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::NOTREADY);
    Tap("TutorialOverlay/Card/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("TutorialOverlay"); }, 2));
    EXPECT_TRUE(GameManager::manager->saveData.bVersusTutorialShown);
    // Less than halfway as the overlay goes, so the hider did not use up the time spent behind the
    // tutorial.
    EXPECT_LT(engine->HiderProgress(), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == VGM::GAMEPHASE::ENEMYPICK; }, 1.5f));
}

TEST_F(VersusGame, BothPlayersKeysPressByPlaceAndNothingBehindABlocker) {
    Open(1);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Key(Key::Num1);  // the bottom buttons are closed until JAN
    EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
    // The leading :: is needed because the fixture's own helper Key hides the type of the same
    // name. In Key::Q the plain name works, as only types and namespaces are looked up before a
    // ::.
    const ::Key topKeys[3] = {::Key::Q, ::Key::W, ::Key::E};
    // Six rounds take the three top keys through twice while the bottom player's two key sets
    // alternate. Place 1, for example, comes up in round 0 with the alternative set and in round 3
    // with the main one.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int place = round % 3 + 1;
        Hand atPlace = Top().RockPos() == place    ? Hand::ROCK
                       : Top().PaperPos() == place ? Hand::PAPER
                                                   : Hand::SCISSORS;
        Key(topKeys[place - 1]);
        EXPECT_EQ(engine->EnemyHand(), atPlace) << "the key presses the hand at its place";
        Key(Key::T);  // cancel: a fresh shuffle, and the same key finds the new hand there
        // Looked up again because the cancel has moved the hands, so the one found before may now
        // stand elsewhere.
        atPlace = Top().RockPos() == place    ? Hand::ROCK
                  : Top().PaperPos() == place ? Hand::PAPER
                                              : Hand::SCISSORS;
        Key(topKeys[place - 1]);
        EXPECT_EQ(engine->EnemyHand(), atPlace);
        // This key confirms the pick and starts the beats.
        Key(Key::R);
        ASSERT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING);
        Key(Key::Escape);  // the page's back button is covered: the round pauses
        EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING);
        EXPECT_TRUE(Active("VersusGame/Pause/Overlay"));
        Key(Key::Return);  // and goes on
        EXPECT_FALSE(Active("VersusGame/Pause/Overlay"));
        // The bottom player's keys do nothing before JAN, so the answer has to wait for it.
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
        Hand answer = Beating(atPlace);
        // The bottom keys are ordered by hand, not by place. The hands count from 1 and the arrays
        // from 0. Beating never returns NotPicked, so the index stays within 0 to 2.
        Key(round % 2 ? player_keys::kBottom[static_cast<int>(answer) - 1]
                      : player_keys::kBottomAlt[static_cast<int>(answer) - 1]);
        EXPECT_EQ(engine->PlayerHand(), answer);
        ASSERT_TRUE(RunUntil([&] { return engine->Phase() == VGM::GAMEPHASE::ENEMYPICK; }));
        EXPECT_EQ(engine->Score(), round + 1);
    }
}

TEST_F(VersusGame, TheRoundClockBeatsAtItsThresholds) {
    Open(1);
    TopPicks(Hand::PAPER);
    const AudioManager& a = *AudioManager::manager;
    // One row for each beat, in the order they fall. bottomOpen tells whether the bottom player
    // may still answer, which ends at PON !. The last row expects the wrong sound because no
    // answer is given in this round.
    struct Beat {
        VGM::ROUNDPHASE phase;
        float threshold;
        const char* text;
        bool bottomOpen;
        const SoundClip* sound;
    } beats[] = {
        {VGM::ROUNDPHASE::JAN, 0.2f, "JAN", true, a.janSound},
        {VGM::ROUNDPHASE::KEN, 0.4f, "KEN", true, a.kenSound},
        {VGM::ROUNDPHASE::PON, 0.6f, "PON", true, a.ponSound},
        {VGM::ROUNDPHASE::PONTWO, 0.8f, "PON !", false, a.ponTwoSound},
        {VGM::ROUNDPHASE::RESULT, 1.0f, "PON !", false, a.wrongSound},
    };
    const std::string blocker = std::string(kBottom) + "Blocker";
    EXPECT_TRUE(Active(blocker)) << "closed until JAN";
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.text);
        float before = engine->Clock();
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == b.phase; }, 6));
        EXPECT_GE(engine->Clock(), b.threshold);
        // Taking off one frame's rise, 0.25/60 or about 0.004, must put the clock back under the
        // threshold. A beat that came even one frame late would fail here.
        EXPECT_LT(engine->Clock() - kDt * engine->Speed(), b.threshold) << "on the frame it passes";
        EXPECT_GT(engine->Clock(), before);
        auto& mid = Comp<TextLabel>("VersusGame/Field/Beat/MidText");
        EXPECT_EQ(mid.text, b.text);
        EXPECT_EQ(mid.fontSize, 200);
        EXPECT_EQ(Active(blocker), !b.bottomOpen);
        EXPECT_TRUE(Playing(b.sound));
        // RESULT comes with the clock at or a little over 1, while the bar stops at full, hence
        // the cap.
        EXPECT_FLOAT_EQ(Comp<ImageElement>("VersusGame/BottomBand/RoundBar/Fill").FillAmount(),
                        std::min(engine->Clock(), 1.0f));
    }
    EXPECT_TRUE(Active("VersusGame/Field/Marker")) << "the cross of a missed round";
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::NOTREADY; }, 2));
    // The clock keeps its final value after the round is over, so it can still be read here.
    EXPECT_GE(engine->Clock(), 1.2f);
    EXPECT_LT(engine->Clock() - kDt * engine->Speed(), 1.2f) << "the round ends as it passes 1.2";
    EXPECT_FALSE(Active("VersusGame/Field/Marker"));
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::ENEMYPICK);
}

TEST_F(VersusGame, ANewPickStaysSecretWhileTheLastHandSlidesOut) {
    Open(1);
    // Returns as soon as RESULT is over, when the top hand has only begun to slide out.
    Round(Hand::ROCK, Hand::PAPER);
    auto& topHand = Comp<ImageElement>("VersusGame/Field/TopHand");
    const Picture* shown = topHand.picture;
    ASSERT_EQ(shown, engine->topRockSprite);
    // The top player picks at once, while the rock is still sliding back under the band.
    ASSERT_LT(Obj("VersusGame/Field/TopHand").Rect().anchoredPosition.y, 320);
    // A press stores the new hand with the engine, but the picture on the field has to wait,
    // because the old hand is still in sight.
    Tap(std::string(kTop) + "Scissors");
    EXPECT_EQ(topHand.picture, shown) << "the bottom player must not see the new hand";
    Tap(std::string(kTop) + "OkButton");
    // By PON the hand is on its way in, so the picture must have been changed between the
    // confirmation and this beat.
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PON; }));
    EXPECT_EQ(topHand.picture, engine->topScissorSprite) << "shown when it slides in";
}

TEST_F(VersusGame, LeavingAPausedRoundEndsTheGameWithItsScore) {
    Open(1);
    // SCISSORS beats PAPER under the normal rule, which gives the score of 1 expected at the end.
    Round(Hand::PAPER, Hand::SCISSORS);
    EXPECT_FALSE(Active("VersusGame/Pause/PauseButton")) << "no pause while the top player picks";
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(Active("VersusGame/Pause/PauseButton"));
    Tap("VersusGame/Pause/PauseButton");
    ASSERT_TRUE(Active("VersusGame/Pause/Overlay/TopCard")) << "a card faces each player";
    // The round is dropped in the middle of its beats, without a result, so the score stays as the
    // last finished round left it.
    Tap("VersusGame/Pause/Overlay/TopCard/LeaveButton");
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::OVER);
    EXPECT_EQ(Comp<TextLabel>("VersusGame/EndPanel/Bottom/Card/ScoreText").text,
              "FINISHED\nWITH SCORE\n\n1");
    EXPECT_FALSE(Active("VersusGame/Pause/PauseButton"));
}

TEST_F(VersusGame, TheBottomPlayerReadsTheRuleOfTheGameUnderWay) {
    // On two lines: the rule's card is narrow, beside the hand's path.
    const char* rules[3] = {"Throw what\nbeats it", "Throw what\nloses to it",
                            "Throw the\nsame hand"};
    // Each mode, and back to the first: a new game never keeps the last one's rule.
    for (int mode : {1, 2, 3, 1}) {
        SCOPED_TRACE(mode);
        Open(mode);
        // The card is read after a frame has run on the newly opened page.
        Frame();
        EXPECT_TRUE(Active("VersusGame/Field/RuleCard/Rule"));
        EXPECT_EQ(Comp<TextLabel>("VersusGame/Field/RuleCard/Rule").text, rules[mode - 1]);
    }
}

TEST_F(VersusGame, TheMusicStepsBackWhileThePageIsShown) {
    Open(1);
    AudioManager& audio = *AudioManager::manager;
    // Reads the volume the music is heading for, so there is no need to wait for a fade to finish.
    EXPECT_FLOAT_EQ(audio.BgmTargetVolume(), 0.4f);
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }, 6));
    EXPECT_FLOAT_EQ(audio.BgmTargetVolume(), 0.4f) << "and stays down through the round";
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == VGM::GAMEPHASE::ENEMYPICK; }, 2));
    // The way out has two steps: the page's button brings up the end panel, and the panel's
    // button, once it accepts presses, leaves the page.
    Tap("VersusGame/TopBand/TopSide/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 3));
    Tap("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 3));
    EXPECT_FLOAT_EQ(audio.BgmTargetVolume(), 1) << "back up once the page is left";
}
