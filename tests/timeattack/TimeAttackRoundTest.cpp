// The time-attack race on its own, with no scene: whole races from the hider to the end
// played by a table of rounds, the start's timing, each beat's threshold from both sides, the
// hold at "PON !", the judging in each rule mode, a button number that is no hand, leaving,
// and what a new game keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "timeattack/TimeAttackRound.h"

using round_events::Event;
using Phase = TimeAttackRound::GamePhase;
using RoundPhase = TimeAttackRound::RoundPhase;

namespace {
constexpr float kDt = 1.0f / 60;

// What each player must throw against the shown hand, worked out here on its own.
Hand Right(RuleMode mode, Hand shown) {
    const Hand beats[] = {Hand::NotPicked, Hand::PAPER, Hand::SCISSORS, Hand::ROCK};
    const Hand losesTo[] = {Hand::NotPicked, Hand::SCISSORS, Hand::ROCK, Hand::PAPER};
    switch (mode) {
        case RuleMode::NORMAL:
            return beats[hand::Number(shown)];
        case RuleMode::INVERTED:
            return losesTo[hand::Number(shown)];
        case RuleMode::MATCH:
            return shown;
    }
    return Hand::NotPicked;
}
Hand Wrong(RuleMode mode, Hand shown) {
    Hand right = Right(mode, shown);
    return right == Hand::ROCK ? Hand::PAPER : Hand::ROCK;
}

// A race stepped frame by frame as the page steps it, with the events of every step kept
// with the time they came at.
struct Race {
    TimeAttackRound round;
    Random random{42};
    double t = 0;
    struct Seen {
        double at;
        Event e;
        float before, bar;  // the bar before and after the step
    };
    std::vector<Seen> seen;

    explicit Race(RuleMode mode = RuleMode::NORMAL) {
        GameSetup setup;
        setup.mode = mode;
        round.NewGame(setup);
    }
    round_events::Events Step(bool tutorialSeen = true) {
        float before = round.Bar();
        round_events::Events events = round.Step(kDt, tutorialSeen, random);
        t += kDt;
        for (Event e : events) seen.push_back({t, e, before, round.Bar()});
        return events;
    }
    // Steps until a step brings `e` (true) or `seconds` have passed (false).
    bool To(Event e, double seconds = 10) {
        for (double end = t + seconds; t < end;)
            if (Step().Has(e)) return true;
        return false;
    }
    void Steps(double seconds) {
        for (double end = t + seconds; t < end;) Step();
    }
    double At(Event e) const {
        for (const Seen& s : seen)
            if (s.e == e) return s.at;
        return -1;
    }
    int Count(Event e) const {
        int n = 0;
        for (const Seen& s : seen) n += s.e == e;
        return n;
    }
    // A player answers right or wrong, as a finger on an open button would.
    TimeAttackRound::Answer Answer(bool top, bool right) {
        EXPECT_TRUE(round.ButtonsOpen(top)) << (top ? "top" : "bottom") << " closed";
        Hand shown = round.ShownHand();
        Hand h = right ? Right(round.Mode(), shown) : Wrong(round.Mode(), shown);
        return round.Pick(top, hand::Number(h));
    }
};
}  // namespace

TEST(TimeAttackRound, TheHiderClearsInASecondThenReadyGoAndTheFirstRoundEachASecondApart) {
    Race race;
    EXPECT_EQ(race.round.Phase(), Phase::NOTREADY);
    EXPECT_FALSE(race.round.ButtonsOpen(true));
    EXPECT_FALSE(race.round.ButtonsOpen(false));
    ASSERT_TRUE(race.To(Event::Jan));
    // Each of the fade and the three waits ends on a frame: up to a frame late each, and the
    // first wait starts on the frame after the hider cleared.
    EXPECT_NEAR(race.At(Event::HiderGone), 1.0, 1.5 * kDt);
    EXPECT_NEAR(race.At(Event::Ready), 2.0, 3.5 * kDt);
    EXPECT_NEAR(race.At(Event::Go), 3.0, 4.5 * kDt);
    EXPECT_NEAR(race.At(Event::RoundsBegin), 4.0, 5.5 * kDt);
    // Frame by frame: a wait counts the frame times of the steps after the one it began in
    // (the first began on the step the hider cleared in).
    auto frames = [&](Event from, Event to) {
        return std::lround((race.At(to) - race.At(from)) / kDt);
    };
    int second = 0;
    for (float waited = 0; waited < 1; waited += kDt) ++second;
    EXPECT_EQ(frames(Event::HiderGone, Event::Ready), second);
    EXPECT_EQ(frames(Event::Ready, Event::Go), second);
    EXPECT_EQ(frames(Event::Go, Event::RoundsBegin), second);
    EXPECT_NEAR(race.At(Event::Jan) - race.At(Event::RoundsBegin), 0.2 / 0.35, 1.5 * kDt);
    EXPECT_EQ(race.Count(Event::Fading), std::lround(race.At(Event::HiderGone) / kDt))
        << "the hider moved on each frame until clear";
    EXPECT_EQ(race.round.Phase(), Phase::JANKENING);
    EXPECT_FALSE(race.round.ButtonsOpen(false)) << "closed until the first PON";
}

TEST(TimeAttackRound, EachBeatFallsDueAsTheClockPassesItsThreshold) {
    // Moved by 0.05 either way, a threshold falls outside the step that passes it.
    struct Beat {
        Event e;
        float threshold;
    } beats[] = {{Event::Jan, 0.2f},    {Event::Ken, 0.4f},       {Event::Pon, 0.6f},
                 {Event::PonTwo, 0.8f}, {Event::RoundOver, 1.2f}};
    Race race;
    ASSERT_TRUE(race.To(Event::RoundsBegin));
    for (int roundNo = 0; roundNo < 3; ++roundNo) {
        for (const Beat& b : beats) {
            SCOPED_TRACE(std::string(round_events::Name(b.e)) + " in round " +
                         std::to_string(roundNo));
            ASSERT_TRUE(race.To(b.e, 5));
            float before = race.seen.back().before, after = race.seen.back().bar;
            EXPECT_LT(before, b.threshold) << "not due a step before";
            EXPECT_GE(after, b.threshold);
            EXPECT_LT(after - before, 0.01f) << "one frame's rise";
            // Answered at PON, the round runs on past PON ! without waiting; the points
            // quicken the next round.
            if (b.e == Event::Pon) race.Answer(roundNo % 2 == 0, true);
        }
        EXPECT_EQ(race.round.Round(), RoundPhase::NOTREADY);
        EXPECT_EQ(race.round.Clock(), 0) << "the next round from zero";
    }
    EXPECT_NEAR(race.round.Speed(), 0.35f + 3 * 0.002f, 1e-6f);
}

TEST(TimeAttackRound, WholeRacesEndWithTheFirstToTen) {
    // One letter a round: B or T, that player right at PON; b or t, that player wrong first
    // and the other right in the same moment; W both wrong; H the top player silent and the
    // bottom one wrong, both held at PON ! for five seconds, then the top player right.
    struct Case {
        const char* what;
        RuleMode mode;
        const char* rounds;
        int top, bottom;
    } cases[] = {
        {"bottom ten straight", RuleMode::NORMAL, "BBBBBBBBBB", 0, 10},
        {"top ten straight", RuleMode::INVERTED, "TTTTTTTTTT", 10, 0},
        {"nine all, top's tenth", RuleMode::MATCH, "BTBTBTBTBTBTBTBTBTT", 10, 9},
        {"wrong answers and rounds for nobody", RuleMode::NORMAL, "WbtWBBHBBBBBBW B", 2, 10},
        {"held rounds", RuleMode::INVERTED, "HHHHHHHHHH", 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Race race(c.mode);
        ASSERT_TRUE(race.To(Event::RoundsBegin));
        int played = 0;
        for (const char* r = c.rounds; *r; ++r) {
            if (*r == ' ') continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(++played) + " " + *r);
            ASSERT_EQ(race.round.Phase(), Phase::JANKENING);
            ASSERT_TRUE(race.To(Event::Pon));
            int top = race.round.Score().topScore, bottom = race.round.Score().botScore;
            switch (*r) {
                case 'B':
                case 'T':
                    EXPECT_EQ(race.Answer(*r == 'T', true).judged, Event::Hit);
                    EXPECT_FALSE(race.round.ButtonsOpen(*r != 'T')) << "the other closed out";
                    EXPECT_TRUE(race.round.Decided(*r != 'T'));
                    break;
                case 'b':
                case 't':
                    EXPECT_EQ(race.Answer(*r == 't', false).judged, Event::Miss);
                    EXPECT_TRUE(race.round.ButtonsOpen(*r != 't')) << "a wrong answer closes one";
                    EXPECT_EQ(race.Answer(*r != 't', true).judged, Event::Hit);
                    break;
                case 'W':
                    EXPECT_EQ(race.Answer(true, false).judged, Event::Miss);
                    ASSERT_TRUE(race.To(Event::PonTwo));
                    race.Steps(1);
                    EXPECT_EQ(race.round.Round(), RoundPhase::PONTWO) << "waits for the second";
                    EXPECT_EQ(race.Answer(false, false).judged, Event::Miss);
                    break;
                case 'H': {
                    EXPECT_EQ(race.Answer(false, false).judged, Event::Miss);
                    ASSERT_TRUE(race.To(Event::PonTwo));
                    float held = race.round.Clock();
                    race.Steps(5);
                    EXPECT_EQ(race.round.Clock(), held) << "held at PON !";
                    EXPECT_EQ(race.Answer(true, true).judged, Event::Hit);
                    break;
                }
            }
            int gained = (race.round.Score().topScore - top) + (race.round.Score().botScore - bottom);
            EXPECT_EQ(gained, *r == 'W' ? 0 : 1) << "one point a round at most";
            ASSERT_TRUE(race.To(Event::RoundOver, 5));
            EXPECT_EQ(race.round.ShownHand(), Hand::NotPicked);
            EXPECT_EQ(race.round.PlayerHand(true), Hand::NotPicked);
            EXPECT_FALSE(race.round.Decided(true) || race.round.Decided(false));
        }
        EXPECT_EQ(race.round.Score().topScore, c.top);
        EXPECT_EQ(race.round.Score().botScore, c.bottom);
        EXPECT_EQ(race.Count(Event::GameOver), 1);
        EXPECT_EQ(race.seen.back().e, Event::GameOver) << "on the step of the last round's end";
        EXPECT_EQ(race.round.Phase(), Phase::OVER);
        EXPECT_EQ(race.round.Score().BottomWon(), c.bottom == 10);
        EXPECT_NEAR(race.round.Speed(), 0.35f + 0.002f * float(c.top + c.bottom), 1e-5f);
        // The beat stops: nothing more comes, the clock stands.
        size_t events = race.seen.size();
        float clock = race.round.Clock();
        race.Steps(3);
        EXPECT_EQ(race.seen.size(), events);
        EXPECT_EQ(race.round.Clock(), clock);
    }
}

TEST(TimeAttackRound, EachModeJudgesEveryPickAgainstEveryShownHand) {
    for (RuleMode mode : {RuleMode::NORMAL, RuleMode::INVERTED, RuleMode::MATCH}) {
        SCOPED_TRACE(rule_mode::Name(mode));
        Race race(mode);
        ASSERT_TRUE(race.To(Event::RoundsBegin));
        int seen[4] = {};  // shown hands met
        for (int roundNo = 0; roundNo < 12; ++roundNo) {
            ASSERT_TRUE(race.To(Event::Pon));
            Hand shown = race.round.ShownHand();
            ASSERT_NE(shown, Hand::NotPicked);
            ++seen[hand::Number(shown)];
            for (Hand pick : {Hand::ROCK, Hand::PAPER, Hand::SCISSORS})
                EXPECT_EQ(race.round.bCheckResult(pick), pick == Right(mode, shown))
                    << hand::Number(pick) << " against " << hand::Number(shown);
            // The shown hand itself: right only in MATCH.
            EXPECT_EQ(race.round.bCheckResult(shown), mode == RuleMode::MATCH);
            race.Answer(true, false);
            race.Answer(false, false);
            ASSERT_TRUE(race.To(Event::RoundOver));
        }
        for (int h = 1; h <= 3; ++h) EXPECT_GT(seen[h], 0) << "hand " << h << " drawn";
        EXPECT_FALSE(race.round.bCheckResult(Hand::ROCK)) << "no middle hand between rounds";
    }
}

TEST(TimeAttackRound, AButtonNumberThatIsNoHandIsCountedWrongAndClosesThatPlayer) {
    struct Case {
        int number;
        bool top;
    } cases[] = {{0, true}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Race race;
        ASSERT_TRUE(race.To(Event::Pon, 8));
        TimeAttackRound::Answer a = race.round.Pick(c.top, c.number);
        EXPECT_EQ(a.thrown, Hand::NotPicked);
        EXPECT_EQ(a.judged, Event::NoPick);
        EXPECT_EQ(race.round.PlayerHand(c.top), Hand::NotPicked);
        EXPECT_FALSE(race.round.ButtonsOpen(c.top));
        EXPECT_TRUE(race.round.Decided(c.top));
        EXPECT_TRUE(race.round.ButtonsOpen(!c.top)) << "the other may still answer";
        EXPECT_EQ(race.round.Score().topScore + race.round.Score().botScore, 0);
    }
}

TEST(TimeAttackRound, LeavingFadesTheHiderBackInAndAPausedGameLeftStopsItsReadyGo) {
    {
        SCOPED_TRACE("the end panel's back button");
        Race race;
        ASSERT_TRUE(race.To(Event::RoundsBegin));
        race.round.Leave();
        EXPECT_FALSE(race.round.Entry());
        double from = race.t;
        ASSERT_TRUE(race.To(Event::Left, 2));
        // From a step past clear, back to a step past opaque.
        EXPECT_NEAR(race.t - from, 1.0, 2.5 * kDt);
        EXPECT_LE(race.round.Hider(), 0);
        race.Steps(1);
        EXPECT_EQ(race.Count(Event::Left), 1) << "once";
    }
    {
        SCOPED_TRACE("a paused game left during the ready-go");
        Race race;
        ASSERT_TRUE(race.To(Event::Ready));
        race.round.Abandon();
        EXPECT_FALSE(race.round.ReadyGoing());
        ASSERT_TRUE(race.To(Event::Left, 2));
        race.Steps(4);
        EXPECT_EQ(race.Count(Event::Go), 0);
        EXPECT_EQ(race.Count(Event::RoundsBegin), 0);
        EXPECT_EQ(race.round.Phase(), Phase::NOTREADY);
    }
    {
        SCOPED_TRACE("the page went away during the ready-go");
        Race race;
        ASSERT_TRUE(race.To(Event::HiderGone));
        race.round.StopReadyGo();
        race.Steps(4);
        EXPECT_EQ(race.Count(Event::Ready), 0);
    }
}

TEST(TimeAttackRound, TheHiderWaitsForTheTutorialAndANewGameKeepsTheSpeedAndTheRule) {
    Race race(RuleMode::MATCH);
    for (int i = 0; i < 120; ++i) race.Step(/*tutorialSeen=*/false);
    EXPECT_EQ(race.round.Hider(), 0) << "behind the tutorial";
    EXPECT_TRUE(race.seen.empty());
    ASSERT_TRUE(race.To(Event::RoundsBegin));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(race.To(Event::Pon));
        race.Answer(false, true);
    }
    ASSERT_TRUE(race.To(Event::RoundOver));
    float reached = race.round.Speed();
    race.round.NewGame(GameSetup{});  // no rule chosen
    EXPECT_EQ(race.round.Mode(), RuleMode::MATCH);
    EXPECT_EQ(race.round.Speed(), reached) << "a new race starts where the last one ended";
    EXPECT_EQ(race.round.Score().botScore, 0);
    EXPECT_EQ(race.round.Phase(), Phase::NOTREADY);
    EXPECT_EQ(race.round.Hider(), 0);
    EXPECT_FALSE(race.round.ButtonsOpen(false));
    GameSetup inverted;
    inverted.mode = RuleMode::INVERTED;
    race.round.NewGame(inverted);
    EXPECT_EQ(race.round.Mode(), RuleMode::INVERTED);
}
