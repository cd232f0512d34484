// The single-player game played through its model alone, with no scene: the beats from both
// sides of each threshold, the judging in each rule mode, whole games to a game over and to
// a cleared stage, the endless speed-up from both sides of its cap, a retry, and the best
// scores it keeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/Random.h"
#include "round/HandRules.h"
#include "single/SingleRound.h"
#include "support/RoundModelTables.h"

using round_events::Event;
using GamePhase = SingleRound::GamePhase;
using RoundPhase = SingleRound::RoundPhase;

namespace {

// How the player answers the shown hand.
enum class Answer { None, Same, Beating, LosingTo };

// For a real shown hand exactly one candidate fits each answer: against ROCK, Same gives ROCK,
// Beating gives PAPER and LosingTo gives SCISSORS. None matches no branch and falls through to
// NotPicked.
Hand Answering(Answer a, Hand shown) {
    for (Hand h : {Hand::ROCK, Hand::PAPER, Hand::SCISSORS}) {
        if (a == Answer::Same && h == shown) return h;
        if (a == Answer::Beating && hand_rules::Beats(h, shown)) return h;
        if (a == Answer::LosingTo && hand_rules::Beats(shown, h)) return h;
    }
    return Hand::NotPicked;
}

// The model with a random source, stepped to clock values or through whole rounds.
struct Game {
    SingleRound round;
    // Answers are worked out from the hand that was drawn, so the expected results do not depend
    // on which hands this source gives.
    Random random{16};

    // Calls Prepare and Start back to back, leaving out the start sequence, so the clock already
    // runs at the first step.
    explicit Game(int stage = 0, RuleMode mode = RuleMode::NORMAL) {
        GameSetup setup;
        setup.mode = mode;
        setup.stage = stage;
        round.Prepare(setup);
        round.Start();
    }
    // One step of the time it takes the clock to reach `value` at the current speed.
    EventList To(float value) {
        // Step takes seconds, so the clock distance is divided by the speed: from 0 to 0.21 at
        // 0.25 a second is a step of 0.84 s. The target must lie ahead of the present clock, or
        // the time would be negative.
        return List(round.Step((value - round.Clock()) / round.Speed(), random));
    }
    // A round played from its start, answered at PON; every event of the round, in order.
    EventList Play(Answer a) {
        EventList all;
        auto add = [&](const EventList& l) { all.insert(all.end(), l.begin(), l.end()); };
        // Each target is 0.01 past a threshold, so every step fires one beat and float rounding
        // cannot leave the clock just short of it.
        add(To(0.21f));
        add(To(0.41f));
        add(To(0.61f));
        // The pick has to fall between PON and PONTWO: before PON no hand is shown that it could
        // answer. With None, Pick is not called at all.
        if (a != Answer::None) round.Pick(Answering(a, round.ShownHand()));
        add(To(0.81f));
        add(To(1.01f));
        add(To(1.21f));
        return all;
    }
};

// What the last beat of a round reports. After a miss LifeLost comes in between, so the event
// belongs to the end of the round and not to the judging, and HandsOut stays last in both lists.
const EventList kNextRound = {Event::RoundOver, Event::NextRound, Event::HandsOut};
const EventList kLifeLost = {Event::RoundOver, Event::LifeLost, Event::NextRound,
                             Event::HandsOut};

}  // namespace

TEST(SingleRound, EachBeatFallsDueJustPastItsThresholdAndNotJustBefore) {
    Game g(3);  // stage 3: 0.25 a second
    // No hand is picked here, so the table is built for a round that ends in a lost life. Each row
    // continues from the clock of the row before it.
    for (const ClockRow& r : AroundEachThreshold(kLifeLost)) {
        SCOPED_TRACE("clock " + std::to_string(r.clock));
        EXPECT_EQ(g.To(r.clock), r.events);
        EXPECT_EQ(g.round.Round(), r.after);
    }
    EXPECT_EQ(g.round.Clock(), 0) << "the next round starts from zero";
    EXPECT_EQ(g.round.Phase(), GamePhase::STARTED);
}

TEST(SingleRound, TheShownHandIsDrawnAtPonAndTheClockRunsAtTheGamesSpeed) {
    Game g(0);  // endless: 0.25 a second, so JAN at 0.8 s and PON at 2.4 s
    EXPECT_EQ(g.round.ShownHand(), Hand::NotPicked);
    // The steps straddle each threshold in real time: 0.78 s puts the clock at 0.195, and 0.04 s
    // more at 0.205, just past JAN at 0.2. The later pairs do the same around 0.4 and 0.6.
    EXPECT_TRUE(List(g.round.Step(0.78f, g.random)).empty());
    EXPECT_EQ(List(g.round.Step(0.04f, g.random)), EventList{Event::Jan});
    EXPECT_TRUE(List(g.round.Step(0.74f, g.random)).empty());  // 1.56 s
    EXPECT_EQ(List(g.round.Step(0.08f, g.random)), EventList{Event::Ken});
    EXPECT_TRUE(List(g.round.Step(0.72f, g.random)).empty());  // 2.36 s
    EXPECT_EQ(g.round.ShownHand(), Hand::NotPicked) << "not drawn before PON";
    EXPECT_EQ(List(g.round.Step(0.08f, g.random)), EventList{Event::Pon});
    EXPECT_NE(g.round.ShownHand(), Hand::NotPicked);
}

TEST(SingleRound, AStepPastSeveralBeatsFiresOneAStepInOrder) {
    Game g(3);
    EXPECT_EQ(g.To(0.5f), EventList{Event::Jan});
    EXPECT_EQ(List(g.round.Step(0, g.random)), EventList{Event::Ken});
    // The clock is now past all four remaining thresholds, yet only Pon fires. The empty steps
    // after it release the others one at a time, with the missing pick judged as NoPick.
    EXPECT_EQ(g.To(3.0f), EventList{Event::Pon});
    EXPECT_EQ(List(g.round.Step(0, g.random)), EventList{Event::PonTwo});
    EXPECT_EQ(List(g.round.Step(0, g.random)), EventList{Event::NoPick});
    EXPECT_EQ(List(g.round.Step(0, g.random)), kLifeLost);
    EXPECT_EQ(g.round.Lives(), 2) << "judged once";
}

TEST(SingleRound, JudgingInEachRuleMode) {
    struct Case {
        RuleMode mode;
        Answer answer;
        Event judged;
    } cases[] = {
        {RuleMode::NORMAL, Answer::Beating, Event::Hit},
        {RuleMode::NORMAL, Answer::Same, Event::Miss},
        {RuleMode::NORMAL, Answer::LosingTo, Event::Miss},
        {RuleMode::NORMAL, Answer::None, Event::NoPick},
        {RuleMode::INVERTED, Answer::LosingTo, Event::Hit},
        {RuleMode::INVERTED, Answer::Same, Event::Miss},
        {RuleMode::INVERTED, Answer::Beating, Event::Miss},
        {RuleMode::INVERTED, Answer::None, Event::NoPick},
        {RuleMode::MATCH, Answer::Same, Event::Hit},
        {RuleMode::MATCH, Answer::Beating, Event::Miss},
        {RuleMode::MATCH, Answer::LosingTo, Event::Miss},
        {RuleMode::MATCH, Answer::None, Event::NoPick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rule_mode::Name(c.mode)) + ", answer " +
                     std::to_string(static_cast<int>(c.answer)));
        // A new game for every row, so score and lives can be checked as fixed numbers: 1 and 3
        // after a hit, 0 and 2 after anything else.
        Game g(0, c.mode);
        bool hit = c.judged == Event::Hit;
        EXPECT_EQ(g.Play(c.answer), RoundOf(c.judged, hit ? kNextRound : kLifeLost));
        EXPECT_EQ(g.round.Score(), hit ? 1 : 0);
        EXPECT_EQ(g.round.Lives(), hit ? 3 : 2);
        EXPECT_EQ(g.round.PlayerHand(), Hand::NotPicked) << "the next round starts unpicked";
    }
}

TEST(SingleRound, AnEndlessGameToItsFourthMiss) {
    Game g(0, RuleMode::INVERTED);
    // Score, lives and speed are the values after the row's round. INVERTED makes LosingTo the
    // answer that scores. Only those rounds raise the speed, by 0.0075 each: 0.25, 0.2575, 0.265,
    // 0.2725.
    struct Row {
        Answer answer;
        EventList events;
        int score, lives;
        float speed;
    } rows[] = {
        {Answer::LosingTo, RoundOf(Event::Hit, kNextRound), 1, 3, 0.2575f},
        {Answer::Same, RoundOf(Event::Miss, kLifeLost), 1, 2, 0.2575f},
        {Answer::LosingTo, RoundOf(Event::Hit, kNextRound), 2, 2, 0.265f},
        {Answer::None, RoundOf(Event::NoPick, kLifeLost), 2, 1, 0.265f},
        // The third miss leaves no heart and the game goes on.
        {Answer::Beating, RoundOf(Event::Miss, kLifeLost), 2, 0, 0.265f},
        {Answer::LosingTo, RoundOf(Event::Hit, kNextRound), 3, 0, 0.2725f},
        // The fourth ends it: no next round, the hands still go out.
        {Answer::Same, RoundOf(Event::Miss, {Event::RoundOver, Event::GameOver, Event::HandsOut}),
         3, -1, 0.2725f},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("round " + std::to_string(++n));
        EXPECT_EQ(g.Play(r.answer), r.events);
        EXPECT_EQ(g.round.Score(), r.score);
        EXPECT_EQ(g.round.Lives(), r.lives);
        EXPECT_FLOAT_EQ(g.round.Speed(), r.speed);
        // The last round is the one that takes the lives below zero; standing at 0 is not enough.
        EXPECT_EQ(g.round.LastRound(), r.lives < 0);
    }
    EXPECT_EQ(g.round.Phase(), GamePhase::OVER);
    EXPECT_TRUE(List(g.round.Step(10, g.random)).empty()) << "the clock stops";
    SaveData record;
    record.scoreInvertedEndless = 2;
    // The final score of 3 beats the stored 2, so the record is replaced and a new high is
    // reported.
    EXPECT_TRUE(g.round.KeepBest(record));
    EXPECT_EQ(record.scoreInvertedEndless, 3);
    EXPECT_EQ(record.scoreNormalEndless, 0) << "only the mode's own best";
}

TEST(SingleRound, AStageIsClearedAtTheEndOfTheRoundOfItsTenthPoint) {
    Game g(5, RuleMode::MATCH);
    // One miss first, so the tenth point falls in the eleventh round. This separates counting
    // points from counting rounds.
    EXPECT_EQ(g.Play(Answer::None), RoundOf(Event::NoPick, kLifeLost));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g.Play(Answer::Same), RoundOf(Event::Hit, kNextRound));
    EXPECT_EQ(g.round.Score(), 9) << "nine points go on to the next round";
    EXPECT_FALSE(g.round.LastRound());
    // This round is stepped by hand instead of through Play, because the checks have to look
    // between the judging at 1.0 and the end of the round at 1.2.
    for (float at : {0.21f, 0.41f, 0.61f}) g.To(at);
    g.round.Pick(g.round.ShownHand());
    g.To(0.81f);
    EXPECT_EQ(g.To(1.01f), EventList{Event::Hit});
    EXPECT_EQ(g.round.Score(), 10);
    EXPECT_TRUE(g.round.LastRound()) << "the end panel is made ready while the result shows";
    EXPECT_TRUE(g.To(1.18f).empty()) << "cleared at the end of the round, not at the judging";
    EXPECT_EQ(g.round.Round(), RoundPhase::RESULT);
    // Clearing takes the place of the next round: neither NextRound nor HandsOut follows.
    EXPECT_EQ(g.To(1.22f), (EventList{Event::RoundOver, Event::StageCleared}));
    EXPECT_EQ(g.round.Round(), RoundPhase::CLEARING);
    // A cleared stage leaves the game phase at STARTED, unlike a lost game, which goes to OVER.
    // Code that wants to know about the clearing has to look at the round phase or the
    // StageCleared event.
    EXPECT_EQ(g.round.Phase(), GamePhase::STARTED);
    EXPECT_TRUE(List(g.round.Step(20, g.random)).empty()) << "no beat fires again";
    EXPECT_FLOAT_EQ(g.round.Speed(), 0.29f) << "a stage keeps its speed";
    SaveData record;
    // Stage scores are stored from index 0, so stage 5 is found at index 4.
    record.singleMatchScores[4] = 6;
    EXPECT_TRUE(g.round.KeepBest(record));
    EXPECT_EQ(record.singleMatchScores[4], 10);
}

TEST(SingleRound, TheEndlessSpeedQuickensUpToOneStepAboveItsCap) {
    Game g(0);
    float expected = 0.25f;
    for (int point = 1; point <= 28; ++point) {
        g.Play(Answer::Beating);
        // Taken before the addition, since the speed at which a point is scored decides whether it
        // grows. Testing the new speed instead would stop the growth one point early.
        bool under = expected <= 0.45f;
        if (under) expected += 0.0075f;
        SCOPED_TRACE("point " + std::to_string(point));
        EXPECT_FLOAT_EQ(g.round.Speed(), expected);
        // Either side of the cap: the 27th point is taken at 0.445 (below it) and quickens;
        // the 28th at 0.4525 (above it) does not.
        if (point == 26) {
            EXPECT_NEAR(g.round.Speed(), 0.445f, 1e-4f);
        }
        if (point >= 27) {
            EXPECT_NEAR(g.round.Speed(), 0.4525f, 1e-4f);
        }
    }
    EXPECT_EQ(g.round.Score(), 28);
}

TEST(SingleRound, EachStageStartsAtItsOwnSpeedAndKeepsIt) {
    const float speeds[] = {0.25f,  0.2f,  0.23f, 0.25f, 0.27f, 0.29f,
                            0.315f, 0.34f, 0.36f, 0.37f, 0.4f};
    for (int stage = 0; stage <= 10; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Game g(stage);
        EXPECT_FLOAT_EQ(g.round.Speed(), speeds[stage]);
        g.Play(Answer::Beating);
        EXPECT_FLOAT_EQ(g.round.Speed(), stage == 0 ? 0.2575f : speeds[stage]);
    }
    // A value that is in no row of the speed table, so any write by the rejected calls would show.
    // The stages tried, 11 and -1, lie just outside the two ends of the table.
    float out = 7;
    EXPECT_FALSE(SingleRound::StageSpeed(11, 0.25f, out));
    EXPECT_FALSE(SingleRound::StageSpeed(-1, 0.25f, out));
    EXPECT_EQ(out, 7) << "a stage outside the table leaves the speed";
}

TEST(SingleRound, BeforeTheStartSequenceEndsTheClockStandsStill) {
    SingleRound round;
    Random random(1);
    GameSetup setup;
    setup.stage = 2;
    round.Prepare(setup);
    EXPECT_EQ(round.Phase(), GamePhase::GETTINGREADY);
    EXPECT_EQ(round.Mode(), RuleMode::NORMAL) << "no mode chosen: the last one stays";
    // At 0.2 a second these 5 seconds would bring the clock to 1.0 and make several beats due, so
    // an empty list shows that time before Start does not count.
    EXPECT_TRUE(List(round.Step(5, random)).empty());
    EXPECT_EQ(round.Clock(), 0);
    round.Start();
    // Only this step moves the clock, to 0.22, just past JAN.
    EXPECT_EQ(List(round.Step(1.1f, random)), EventList{Event::Jan}) << "0.2 a second";
}

TEST(SingleRound, ARetryKeepsTheScoreAndRestoresLivesAndSpeed) {
    Game g(0);
    // Three points followed by four misses: the lives go 3, 2, 1, 0, -1, and the game ends with a
    // score worth keeping.
    for (Answer a : {Answer::Beating, Answer::Beating, Answer::Beating, Answer::None,
                     Answer::None, Answer::None, Answer::None})
        g.Play(a);
    ASSERT_EQ(g.round.Phase(), GamePhase::OVER);
    ASSERT_EQ(g.round.Score(), 3);
    g.round.Retry();
    EXPECT_EQ(g.round.Phase(), GamePhase::GETTINGREADY);
    EXPECT_TRUE(List(g.round.Step(5, g.random)).empty()) << "the start sequence plays first";
    g.round.Start();
    EXPECT_TRUE(g.round.FromRetry());
    EXPECT_EQ(g.round.Score(), 3);
    EXPECT_EQ(g.round.Lives(), 3);
    // The three points had raised the speed to 0.2725, so this check tells a restored speed from
    // one carried over.
    EXPECT_FLOAT_EQ(g.round.Speed(), 0.25f) << "from the table again";
    // A retry goes on counting from the kept score, so the next hit makes it 4 and not 1.
    EXPECT_EQ(g.Play(Answer::Beating), RoundOf(Event::Hit, kNextRound));
    EXPECT_EQ(g.round.Score(), 4);
    // A new game from the page starts from nothing.
    g.round.Prepare(GameSetup{});
    g.round.Start();
    EXPECT_FALSE(g.round.FromRetry());
    EXPECT_EQ(g.round.Score(), 0);
}

TEST(SingleRound, AnAbandonedGameStopsWhereItStands) {
    Game g(0);
    // Stops just past PON, where a pick is possible and the round is not yet judged.
    g.To(0.61f);
    g.round.Pick(Hand::ROCK);
    g.round.Abandon();
    EXPECT_EQ(g.round.Phase(), GamePhase::NOTREADY);
    EXPECT_EQ(g.round.Round(), RoundPhase::NOTREADY);
    EXPECT_EQ(g.round.PlayerHand(), Hand::NotPicked);
    // Ten seconds would carry a running clock far past the judging and the end of the round, so
    // both the silence and the three lives depend on the game having stopped.
    EXPECT_TRUE(List(g.round.Step(10, g.random)).empty()) << "nothing is judged";
    EXPECT_EQ(g.round.Lives(), 3);
}

TEST(SingleRound, TheBestScoresAGameKeeps) {
    // In every row storedBest is the larger of score and oldBest, while newHigh follows a
    // different rule for each kind of game. Endless needs a score strictly above the old best; a
    // stage needs all ten points, so 7 over 2 on stage 3 is stored but is not announced.
    struct Case {
        int stage;
        RuleMode mode;
        int score;
        int oldBest;
        int storedBest;
        bool newHigh;
    } cases[] = {
        {0, RuleMode::NORMAL, 5, 4, 5, true},
        {0, RuleMode::MATCH, 5, 5, 5, false},  // an equal score is no new high
        {0, RuleMode::INVERTED, 2, 9, 9, false},
        {3, RuleMode::NORMAL, 7, 2, 7, false},  // a lost stage keeps its best partial score
        {3, RuleMode::INVERTED, 4, 8, 8, false},
        {10, RuleMode::MATCH, 10, 10, 10, true},  // a full stage is a high even when equal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " score " + std::to_string(c.score));
        Game g(c.stage, c.mode);
        // Only scoring answers are played, so no life is lost and the number of rounds equals the
        // score. For stage 10 the tenth round also clears the stage.
        for (int i = 0; i < c.score; ++i)
            g.Play(c.mode == RuleMode::NORMAL     ? Answer::Beating
                   : c.mode == RuleMode::INVERTED ? Answer::LosingTo
                                                  : Answer::Same);
        ASSERT_EQ(g.round.Score(), c.score);
        SaveData record;
        // A reference to the one field that belongs to this stage and mode. It first plants the
        // old best in the record and then reads back what KeepBest left there. Stages use index
        // stage - 1; endless games have a field per mode.
        int32_t& best = c.stage == 0 ? (c.mode == RuleMode::NORMAL     ? record.scoreNormalEndless
                                        : c.mode == RuleMode::INVERTED ? record.scoreInvertedEndless
                                                                       : record.scoreMatchEndless)
                                     : (c.mode == RuleMode::NORMAL ? record.singleNormalScores
                                        : c.mode == RuleMode::INVERTED
                                            ? record.singleInvertScores
                                            : record.singleMatchScores)[c.stage - 1];
        best = c.oldBest;
        EXPECT_EQ(g.round.KeepBest(record), c.newHigh);
        EXPECT_EQ(best, c.storedBest);
    }
}
