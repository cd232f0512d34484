// The versus game played through its model alone, with no scene: the entry fade and the top
// player's first turn, the beats from both sides of each threshold, both players' picks and
// draws in each rule mode, a whole game to its fourth miss, the speed-up from both sides of
// its cap, the back button, a second game, and the shuffle of the top player's buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/Random.h"
#include "support/RoundModelTables.h"
#include "versus/VersusRound.h"

using round_events::Event;
using GamePhase = VersusRound::GamePhase;
using RoundPhase = VersusRound::RoundPhase;

namespace {

constexpr int R = 1, P = 2, S = 3, None = 0;  // the buttons' numbers

struct Game {
    VersusRound round;

    explicit Game(RuleMode mode = RuleMode::NORMAL) {
        GameSetup setup;
        setup.mode = mode;
        round.Prepare(setup);
        EXPECT_EQ(List(round.Step(1.01f, true)), (EventList{Event::Fading, Event::TopPlayerTurn}));
    }
    // One step of the time it takes the clock to reach `value` at the current speed.
    EventList To(float value) {
        return List(round.Step((value - round.Clock()) / round.Speed(), true));
    }
    // A turn and its round: the top player picks and confirms, the bottom player answers
    // between JAN and PON !; every event of the round, in order.
    EventList Play(int top, int bottom) {
        round.EnemyPick(top);
        round.Confirm();
        EventList all;
        auto add = [&](const EventList& l) { all.insert(all.end(), l.begin(), l.end()); };
        add(To(0.21f));
        if (bottom != None) round.Pick(bottom);
        for (float at : {0.41f, 0.61f, 0.81f, 1.01f, 1.21f}) add(To(at));
        return all;
    }
};

const EventList kNextTurn = {Event::RoundOver, Event::TopPlayerTurn};
const EventList kLifeLost = {Event::RoundOver, Event::LifeLost, Event::TopPlayerTurn};
const EventList kGameOver = {Event::RoundOver, Event::GameOver};

}  // namespace

TEST(VersusRound, TheEntryFadeWaitsForTheTutorialThenStartsTheFirstTurnAfterOneSecond) {
    VersusRound round;
    round.Prepare(GameSetup{});
    EXPECT_TRUE(List(round.Step(5, false)).empty()) << "the tutorial is still on screen";
    EXPECT_EQ(round.HiderProgress(), 0);
    EXPECT_EQ(List(round.Step(0.49f, true)), EventList{Event::Fading});
    EXPECT_EQ(List(round.Step(0.49f, true)), EventList{Event::Fading});
    EXPECT_EQ(round.Phase(), GamePhase::NOTREADY) << "0.98 s: still fading";
    EXPECT_EQ(List(round.Step(0.04f, true)), (EventList{Event::Fading, Event::TopPlayerTurn}));
    EXPECT_EQ(round.Phase(), GamePhase::ENEMYPICK);
    EXPECT_TRUE(List(round.Step(5, true)).empty()) << "once a game; no clock before OK";
    EXPECT_EQ(round.Clock(), 0);
}

TEST(VersusRound, EachBeatFallsDueJustPastItsThresholdAndNotJustBefore) {
    Game g;
    g.round.EnemyPick(R);
    g.round.Confirm();
    EXPECT_EQ(g.round.Phase(), GamePhase::JANKENING);
    for (const ClockRow& r : AroundEachThreshold(kLifeLost)) {
        SCOPED_TRACE("clock " + std::to_string(r.clock));
        EXPECT_EQ(g.To(r.clock), r.events);
        EXPECT_EQ(g.round.Round(), r.after);
    }
    EXPECT_EQ(g.round.Phase(), GamePhase::ENEMYPICK) << "the top player's next turn";
    EXPECT_TRUE(g.To(2).empty()) << "the clock waits for the next OK";
}

TEST(VersusRound, AtTheStartingSpeedJanIsDueAtPointEightSecondsAndTheJudgingAtFour) {
    Game g;
    g.round.EnemyPick(S);
    g.round.Confirm();
    EXPECT_TRUE(List(g.round.Step(0.78f, true)).empty());
    EXPECT_EQ(List(g.round.Step(0.04f, true)), EventList{Event::Jan});
    g.round.Pick(R);
    for (Event e : {Event::Ken, Event::Pon, Event::PonTwo}) {
        EXPECT_EQ(List(g.round.Step(0.8f, true)), EventList{e});
    }
    EXPECT_TRUE(List(g.round.Step(0.76f, true)).empty()) << "3.98 s";
    EXPECT_EQ(List(g.round.Step(0.04f, true)), EventList{Event::Hit}) << "4.02 s";
}

TEST(VersusRound, BothPlayersPicksAndDrawsInEachRuleMode) {
    struct Case {
        RuleMode mode;
        int top, bottom;
        Event judged;
    } cases[] = {
        {RuleMode::NORMAL, R, P, Event::Hit},        {RuleMode::NORMAL, S, R, Event::Hit},
        {RuleMode::NORMAL, P, S, Event::Hit},        {RuleMode::NORMAL, R, R, Event::Miss},
        {RuleMode::NORMAL, R, S, Event::Miss},       {RuleMode::NORMAL, P, None, Event::NoPick},
        {RuleMode::INVERTED, R, S, Event::Hit},      {RuleMode::INVERTED, P, R, Event::Hit},
        {RuleMode::INVERTED, S, S, Event::Miss},     {RuleMode::INVERTED, R, P, Event::Miss},
        {RuleMode::INVERTED, S, None, Event::NoPick}, {RuleMode::MATCH, S, S, Event::Hit},
        {RuleMode::MATCH, R, R, Event::Hit},         {RuleMode::MATCH, R, P, Event::Miss},
        {RuleMode::MATCH, P, None, Event::NoPick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rule_mode::Name(c.mode)) + " top " + std::to_string(c.top) +
                     " bottom " + std::to_string(c.bottom));
        Game g(c.mode);
        bool hit = c.judged == Event::Hit;
        EXPECT_EQ(g.Play(c.top, c.bottom), RoundOf(c.judged, hit ? kNextTurn : kLifeLost));
        EXPECT_EQ(g.round.Score(), hit ? 1 : 0);
        EXPECT_EQ(g.round.Lives(), hit ? 3 : 2);
        EXPECT_EQ(g.round.BottomHand(), Hand::NotPicked) << "cleared for the next round";
    }
}

TEST(VersusRound, TheLastPressOfEachPlayerCountsAndOtherNumbersRecordNothing) {
    Game g(RuleMode::MATCH);
    g.round.EnemyPick(R);
    g.round.EnemyPick(S);  // the top player cancels and picks again
    g.round.EnemyPick(7);  // no hand: scissors stays
    EXPECT_EQ(g.round.TopHand(), Hand::SCISSORS);
    g.round.Confirm();
    g.To(0.21f);
    EXPECT_EQ(g.round.Pick(P), Hand::PAPER);
    EXPECT_EQ(g.round.Pick(S), Hand::SCISSORS);
    EXPECT_EQ(g.round.Pick(0), Hand::NotPicked);
    EXPECT_EQ(g.round.BottomHand(), Hand::SCISSORS);
    for (float at : {0.41f, 0.61f, 0.81f}) g.To(at);
    EXPECT_EQ(g.To(1.01f), EventList{Event::Hit});
    // The top player's hand stays for the next turn until a press replaces it.
    g.To(1.21f);
    EXPECT_EQ(g.round.TopHand(), Hand::SCISSORS);
}

TEST(VersusRound, AWholeGameToItsFourthMiss) {
    Game g(RuleMode::NORMAL);
    struct Row {
        int top, bottom;
        EventList events;
        int score, lives;
        float speed;
    } rows[] = {
        {R, P, RoundOf(Event::Hit, kNextTurn), 1, 3, 0.275f},
        {P, P, RoundOf(Event::Miss, kLifeLost), 1, 2, 0.275f},  // a draw misses
        {S, R, RoundOf(Event::Hit, kNextTurn), 2, 2, 0.3f},
        {S, None, RoundOf(Event::NoPick, kLifeLost), 2, 1, 0.3f},
        // The third miss leaves no heart and the game goes on.
        {R, S, RoundOf(Event::Miss, kLifeLost), 2, 0, 0.3f},
        {P, S, RoundOf(Event::Hit, kNextTurn), 3, 0, 0.325f},
        // The fourth ends it, with no further turn.
        {R, R, RoundOf(Event::Miss, kGameOver), 3, -1, 0.325f},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("round " + std::to_string(++n));
        EXPECT_EQ(g.Play(r.top, r.bottom), r.events);
        EXPECT_EQ(g.round.Score(), r.score);
        EXPECT_EQ(g.round.Lives(), r.lives);
        EXPECT_FLOAT_EQ(g.round.Speed(), r.speed);
        EXPECT_EQ(g.round.LastRound(), r.lives < 0);
    }
    EXPECT_EQ(g.round.Phase(), GamePhase::OVER);
    EXPECT_TRUE(g.To(3).empty());
}

TEST(VersusRound, TheSpeedQuickensUpToOneStepAboveItsCapInSinglePrecision) {
    Game g;
    for (int point = 1; point <= 11; ++point) {
        g.Play(R, P);
        SCOPED_TRACE("point " + std::to_string(point));
        // Either side of the cap: the tenth point is taken at 0.475 (below 0.5) and
        // quickens, the eleventh at 0.50000006 (above it) does not.
        if (point == 9) {
            EXPECT_NEAR(g.round.Speed(), 0.475f, 1e-6f);
        }
        if (point >= 10) {
            float summed = 0.25f;
            for (int i = 0; i < 10; ++i) summed += 0.025f;
            EXPECT_EQ(g.round.Speed(), summed);
            EXPECT_GT(g.round.Speed(), 0.5f);
        }
    }
    g.Play(R, R);
    EXPECT_GT(g.round.Speed(), 0.5f) << "a miss never lowers it";
}

TEST(VersusRound, TheBackButtonEndsTheGameAndTheFadeWithIt) {
    VersusRound round;
    round.Prepare(GameSetup{});
    round.Step(0.5f, true);
    round.EndGame();
    EXPECT_EQ(round.Phase(), GamePhase::OVER);
    EXPECT_TRUE(List(round.Step(1, true)).empty()) << "no turn starts behind the end panel";
    EXPECT_EQ(round.Phase(), GamePhase::OVER);
}

TEST(VersusRound, ASecondGameStartsAfreshWithTheModeChosenForIt) {
    Game g(RuleMode::INVERTED);
    g.Play(R, S);
    g.Play(R, R);
    g.round.EndGame();
    GameSetup next;
    next.mode = RuleMode::MATCH;
    g.round.Prepare(next);
    EXPECT_EQ(g.round.Score(), 0);
    EXPECT_EQ(g.round.Lives(), 3);
    EXPECT_FLOAT_EQ(g.round.Speed(), 0.25f);
    EXPECT_EQ(g.round.Mode(), RuleMode::MATCH);
    EXPECT_EQ(g.round.Phase(), GamePhase::OVER) << "until its fade ends";
    EXPECT_EQ(List(g.round.Step(1.01f, true)), (EventList{Event::Fading, Event::TopPlayerTurn}));
    g.round.Prepare(GameSetup{});
    EXPECT_EQ(g.round.Mode(), RuleMode::MATCH) << "none chosen keeps the last mode";
}

TEST(VersusRound, TheTopPlayersButtonsAreShuffledOverTheThreePlaces) {
    Random random(3);
    std::set<std::tuple<int, int, int>> orders;
    for (int i = 0; i < 600; ++i) {
        VersusRound::Places p = VersusRound::ShufflePlaces(random);
        EXPECT_EQ(std::set<int>({p.rock, p.paper, p.scissor}), (std::set<int>{1, 2, 3}))
            << "no two buttons share a place";
        orders.insert({p.rock, p.paper, p.scissor});
    }
    EXPECT_EQ(orders.size(), 6u) << "every order comes up";
}
