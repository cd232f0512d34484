// The round clock of the single-player engine: its beats and thresholds, one beat per
// frame, the judging in each rule mode, the endless speed growth and the stage speeds.
#include "scenario/SingleGameFixture.h"

namespace {
// These tests drive the whole page through its scene and read each outcome twice: from the
// engine's state, and from the labels, pictures and sounds that the player gets. A frame of dt
// seconds moves the clock by dt times the engine's speed, which is how a test places it.
class RoundClock : public SingleGame {
  protected:
    // Opens a game and steps until the round clock runs.
    void Started(int mode, int stage) {
        Open(mode, stage);
        // A failed wait leaves only this helper, as a fatal gtest assertion returns from the
        // function it stands in; the calling test carries on with its next line.
        ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    }
    // A dt of 0 is useful: the clock does not move, but a beat that is already due still fires.
    void Step(float dt) { world->scene->Frame(dt); }
    bool BlockerUp() { return Obj("SingleGame/BottomBand/Blocker").ActiveSelf(); }
    Colour BotHandColour() { return Comp<ImageElement>("SingleGame/Field/BotHand").colour; }
    float ButtonScale(Hand h) { return Obj(Button(h)).Rect().localScale.x; }
    // Gives the last part of picture names such as hand_red_rock. Every value other than ROCK and
    // PAPER comes out as scissors, NotPicked included, so callers must pass a real hand.
    static const char* HandName(Hand h) {
        return h == Hand::ROCK ? "rock" : h == Hand::PAPER ? "paper" : "scissors";
    }
};
}  // namespace

TEST_F(RoundClock, TheStartSequenceCallsReadyAndGoThenStartsTheClock) {
    Open(1, 3);
    EXPECT_TRUE(Obj("SingleGame/InitialBlocker").ActiveSelf());
    // READY is read after one frame and not straight after Open.
    world->scene->Frame(kDt);
    EXPECT_EQ(Text("SingleGame/Field/Beat/MidText"), "READY");
    EXPECT_EQ(Comp<TextLabel>("SingleGame/Field/Beat/MidText").fontSize, 150);
    EXPECT_TRUE(Playing(AudioManager::manager->readySound));
    ASSERT_TRUE(RunUntil([&] { return Text("SingleGame/Field/Beat/MidText") == "GO !"; }, 2));
    EXPECT_EQ(Comp<TextLabel>("SingleGame/Field/Beat/MidText").fontSize, 250);
    EXPECT_TRUE(Playing(AudioManager::manager->goSound));
    EXPECT_EQ(engine->Clock(), 0) << "the clock stands still during the sequence";
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 2));
    EXPECT_EQ(Text("SingleGame/Field/Beat/MidText"), "");
    EXPECT_FALSE(Obj("SingleGame/InitialBlocker").ActiveSelf());
    EXPECT_FALSE(engine->Anim()->IsEnabled()) << "the page's player runs only for the start";
}

TEST_F(RoundClock, BeatsFireAtTheirThresholdsInOrder) {
    Started(1, 3);
    EXPECT_TRUE(Obj("SingleGame/InitialBlocker").ActiveSelf() == false);
    AudioManager& a = *AudioManager::manager;
    // Thresholds are clock values, not seconds: at the stage-3 speed of 0.25, JAN at 0.2 comes
    // after 0.8 s. The last row's threshold is not compared, because the clock has already gone
    // back by the time that phase is seen. No hand is picked in this test, hence the wrong sound
    // at RESULT.
    struct Beat {
        float threshold;
        GPM::ROUNDPHASE phase;
        const char* text;
        bool blocker;
        std::vector<const SoundClip*> sounds;  // heard on this beat
    } beats[] = {
        {0.2f, GPM::ROUNDPHASE::JAN, "JAN", false, {a.janSound, a.clapSound}},
        {0.4f, GPM::ROUNDPHASE::KEN, "KEN", false, {a.kenSound, a.clapOne}},
        {0.6f, GPM::ROUNDPHASE::PON, "PON", false, {a.ponSound, a.swipeSound}},
        {0.8f, GPM::ROUNDPHASE::PONTWO, "PON !", true, {a.ponTwoSound}},
        {1.0f, GPM::ROUNDPHASE::RESULT, "PON !", true, {a.wrongSound}},
        {1.2f, GPM::ROUNDPHASE::NOTREADY, "PON !", true, {}},
    };
    EXPECT_TRUE(BlockerUp()) << "closed until JAN";
    // At this step a gap of 0.2 between beats takes about 80 frames, so no single frame can pass
    // two thresholds and hide an error in their order.
    const float dt = 0.01f;  // clock steps of 0.0025 at the stage-3 speed
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.text);
        GPM::ROUNDPHASE before = engine->Round();
        float clockBefore = engine->Clock();
        // Leaves clockBefore at the value just before the frame that changed the phase. With the
        // clock after that frame it encloses the threshold from both sides.
        while (engine->Round() == before) {
            clockBefore = engine->Clock();
            Step(dt);
            // Ends the loop when a beat never fires: 1.3 lies beyond the last threshold, so the
            // clock has no reason to get there.
            ASSERT_LT(engine->Clock(), 1.3f);
        }
        EXPECT_EQ(engine->Round(), b.phase);
        if (b.phase != GPM::ROUNDPHASE::NOTREADY) {
            EXPECT_GE(engine->Clock(), b.threshold);
            EXPECT_LT(clockBefore, b.threshold) << "fires on the first frame past it";
        } else {
            EXPECT_LT(engine->Clock(), 0.01f) << "the next round starts from zero";
        }
        EXPECT_EQ(Text("SingleGame/Field/Beat/MidText"), b.text);
        for (const SoundClip* clip : b.sounds) EXPECT_TRUE(Playing(clip)) << clip->Name();
        EXPECT_EQ(BlockerUp(), b.blocker);
        if (b.phase == GPM::ROUNDPHASE::JAN) {
            EXPECT_EQ(Comp<TextLabel>("SingleGame/Field/Beat/MidText").fontSize, 200);
        }
        if (b.phase == GPM::ROUNDPHASE::PON) {
            EXPECT_NE(engine->EnemyHand(), Hand::NotPicked);
        }
        // The tick or cross shows from the judging to the end of the round.
        EXPECT_EQ(Obj("SingleGame/Field/Marker").ActiveSelf(), b.phase == GPM::ROUNDPHASE::RESULT);
    }
}

TEST_F(RoundClock, AFrameThatPassesSeveralBeatsFiresOnlyTheEarliest) {
    Started(1, 3);
    // At speed 0.25 these 2 seconds add 0.5 to the clock, past 0.2 and 0.4 but short of PON at
    // 0.6.
    Step(2.0f);  // clock 0 -> 0.5: past JAN and KEN
    EXPECT_EQ(engine->Round(), GPM::ROUNDPHASE::JAN);
    EXPECT_EQ(Text("SingleGame/Field/Beat/MidText"), "JAN");
    Step(0);
    EXPECT_EQ(engine->Round(), GPM::ROUNDPHASE::KEN) << "the later beat on the next frame";
    Step(10);  // clock 0.5 -> 3.0: every remaining beat is due
    GPM::ROUNDPHASE order[] = {GPM::ROUNDPHASE::PON, GPM::ROUNDPHASE::PONTWO,
                               GPM::ROUNDPHASE::RESULT, GPM::ROUNDPHASE::NOTREADY};
    EXPECT_EQ(engine->Round(), order[0]);
    // Starts at 1 because the long step above has already fired order[0]. The clock stands at 3.0
    // throughout, so each empty frame releases exactly one waiting beat.
    for (int i = 1; i < 4; ++i) {
        Step(0);
        EXPECT_EQ(engine->Round(), order[i]) << i;
    }
    EXPECT_EQ(engine->Lives(), 2) << "the round was judged once: no pick is a miss";
}

TEST_F(RoundClock, JudgingInEachMode) {
    // A tie is a miss in NORMAL and INVERTED and the only score in MATCH; no pick is a miss.
    enum Pick { None, Tie, Beats, Loses };
    // The mode is the menu's number: 1 for NORMAL, 2 for INVERTED, 3 for MATCH. Each mode has
    // exactly three rows that miss, which take the lives from 3 to 0 with the game still running.
    // A fourth miss in the same mode would end the game in the middle of the table.
    struct Case {
        int mode;
        Pick pick;
        bool scores;
    } cases[] = {
        {1, None, false}, {1, Tie, false}, {1, Beats, true},  {1, Loses, false},
        {2, None, false}, {2, Tie, false}, {2, Beats, false}, {2, Loses, true},
        {3, None, false}, {3, Tie, true},  {3, Beats, false}, {3, Loses, false},
    };
    int lastMode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " pick " + std::to_string(c.pick));
        // Rows of one mode are consecutive rounds of one game, so they must stay grouped. The
        // initial 0 matches no row and makes the first one open a game.
        if (c.mode != lastMode) Started(c.mode, 0);
        lastMode = c.mode;
        // The opponent's hand is known from PON and the buttons stay open until PONTWO. Only in
        // that window can the test choose a tie, a winning or a losing pick on purpose.
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }));
        Hand e = engine->EnemyHand();
        // The player sees the hand that is judged.
        EXPECT_EQ(Comp<ImageElement>("SingleGame/Field/TopHand").picture->Name(),
                  std::string("hand_red_") + HandName(e));
        Hand p = c.pick == None    ? Hand::NotPicked
                 : c.pick == Tie   ? e
                 : c.pick == Beats ? Beating(e)
                                   : LosingTo(e);
        if (p != Hand::NotPicked) Tap(Button(p));
        // Score and lives carry over from earlier rows, so the judging is checked as a change from
        // these values.
        int score = engine->Score(), lives = engine->Lives();
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PONTWO; }));
        if (p == Hand::NotPicked) {
            EXPECT_EQ(BotHandColour(), Colour::Clear()) << "no pick, no hand";
            // The swipe is also heard at PON for the opponent's hand. It has ended by PONTWO, so
            // hearing it then would mean that a hand slid in for the player.
            EXPECT_FALSE(Playing(AudioManager::manager->swipeSound));
        } else {
            EXPECT_EQ(BotHandColour(), Colour::White());
            EXPECT_EQ(Comp<ImageElement>("SingleGame/Field/BotHand").picture->Name(),
                      std::string("hand_blue_") + HandName(p));
            EXPECT_TRUE(Playing(AudioManager::manager->swipeSound)) << "the hand slides in";
        }
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
        EXPECT_EQ(engine->Score(), score + (c.scores ? 1 : 0));
        EXPECT_EQ(engine->Lives(), lives - (c.scores ? 0 : 1));
        EXPECT_EQ(Comp<ImageElement>("SingleGame/Field/Marker").picture,
                  world->platform->assets.GetPicture(c.scores ? "tick" : "cross"));
        // The opponent is sad when the player scores and pleased when they miss.
        std::string face = Comp<ImageElement>("SingleGame/TopBand/Portrait").picture->Name();
        EXPECT_NE(face.find(c.scores ? "_sad" : "_happy"), std::string::npos) << face;
        // Running to the end of the round brings back the usual face and lets the next row begin
        // with a fresh round.
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::NOTREADY; }));
        EXPECT_NE(Comp<ImageElement>("SingleGame/TopBand/Portrait").picture->Name().find("_usual"),
                  std::string::npos)
            << "each round starts on the usual face";
    }
}

TEST_F(RoundClock, ThePickShowsAtPonTwoAndALaterPressReplacesIt) {
    Started(1, 3);
    // The buttons are blocked until JAN, so an earlier tap would not count as a pick.
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::JAN; }));
    EXPECT_EQ(BotHandColour(), Colour::White());
    Tap(Button(Hand::ROCK));
    EXPECT_TRUE(Playing(AudioManager::manager->inGameButtonSound)) << "a click on the press";
    // Released, the picked button grows and the others stay at their normal size.
    Seconds(0.3f);
    // The wait of 0.3 s moves the stage-3 clock by only 0.075, so the sizes are read after JAN at
    // 0.2 and well before KEN at 0.4.
    EXPECT_EQ(ButtonScale(Hand::ROCK), 0.9f);
    EXPECT_EQ(ButtonScale(Hand::PAPER), 0.7f);
    EXPECT_EQ(ButtonScale(Hand::SCISSORS), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }));
    EXPECT_EQ(BotHandColour(), Colour::Clear()) << "hidden while the opponent shows";
    // The second press comes after the first pick was hidden but before PONTWO, so it still counts
    // and scissors take the place of rock.
    Tap(Button(Hand::SCISSORS));
    EXPECT_EQ(engine->PlayerHand(), Hand::SCISSORS);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PONTWO; }));
    EXPECT_EQ(BotHandColour(), Colour::White());
    EXPECT_EQ(Comp<ImageElement>("SingleGame/Field/BotHand").picture->Name(), "hand_blue_scissors");
    Tap(Button(Hand::PAPER));  // the buttons are closed now
    EXPECT_EQ(engine->PlayerHand(), Hand::SCISSORS);
    // Both hands have slid in 0.25 s after their beats.
    Seconds(0.3f);
    // The same 0.3 s takes the clock from 0.8 to about 0.875, so both hands are measured at rest
    // before the judging at 1.0.
    EXPECT_EQ(Obj("SingleGame/Field/BotHand").Rect().anchoredPosition, engine->botTarget);
    EXPECT_EQ(Obj("SingleGame/Field/TopHand").Rect().anchoredPosition, engine->topTarget);
    // A round runs on to 1.2 but the bar is full at 1, so it stays full from the judging to the
    // end of the round.
    EXPECT_FLOAT_EQ(Comp<ImageElement>("SingleGame/TopBand/RoundBar/Fill").FillAmount(),
                    std::min(1.f, engine->Clock()));
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::NOTREADY; }));
    Seconds(0.3f);
    // Both hands need time to slide back out, so their start positions are read 0.3 s into the
    // next round, still before its JAN.
    EXPECT_EQ(Obj("SingleGame/Field/BotHand").Rect().anchoredPosition, engine->botInit);
    EXPECT_EQ(Obj("SingleGame/Field/TopHand").Rect().anchoredPosition, engine->topInit);
    EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
    for (Hand h : {Hand::ROCK, Hand::PAPER, Hand::SCISSORS})
        EXPECT_EQ(ButtonScale(h), 0.7f) << "the next round starts with nothing picked";
}

TEST_F(RoundClock, EndlessSpeedGrowsPerPointUntilOneStepAboveMax) {
    Started(1, 0);
    EXPECT_FLOAT_EQ(engine->Speed(), 0.25f);
    PlayRound(false);
    EXPECT_FLOAT_EQ(engine->Speed(), 0.25f) << "a miss leaves the speed";
    float expected = 0.25f;
    for (int point = 1; point <= 30; ++point) {
        PlayRound(true);
        // The limit is tested before the growth, so the speed may pass it once. The 27th point is
        // scored at 0.445 and lifts the speed to 0.4525; from the 28th on nothing is added.
        // Repeated addition is used so that the float rounding builds up step by step.
        if (expected <= 0.45f) expected += 0.0075f;
        EXPECT_FLOAT_EQ(engine->Speed(), expected) << "point " << point;
    }
    EXPECT_NEAR(engine->Speed(), 0.4525f, 1e-4f) << "growth stops after 27 points";
    EXPECT_EQ(Text("SingleGame/TopBand/Score"), "30");
}

TEST_F(RoundClock, StageTableSetsTheStartingSpeed) {
    // Indexed by stage, with the endless game at 0. Its speed equals that of stage 3, but only the
    // endless game gains from a point.
    const float speeds[] = {0.25f,  0.2f,  0.23f, 0.25f, 0.27f, 0.29f,
                            0.315f, 0.34f, 0.36f, 0.37f, 0.4f};
    for (int stage = 0; stage <= 10; ++stage) {
        // The mode cycles through 1, 2 and 3 as the stage rises, so the table is read in all three
        // rule modes without playing every combination.
        Started(1 + stage % 3, stage);
        EXPECT_FLOAT_EQ(engine->Speed(), speeds[stage]) << "stage " << stage;
        PlayRound(true);
        EXPECT_FLOAT_EQ(engine->Speed(), stage == 0 ? 0.2575f : speeds[stage])
            << "stages keep their speed";
    }
}
