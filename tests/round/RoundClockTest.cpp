// The round clock on its own, with no scene: each game's beat table read from both sides of
// every threshold, one beat per step, the hold after "PON !", and the speeds per point.
#include <gtest/gtest.h>

#include <string>

#include "round/RoundClock.h"
#include "round/RoundTables.h"

using round_clock::Beat;
using round_clock::BeatTable;
using round_clock::RoundClock;
using round_clock::RoundPhase;

namespace {

// One beat as each game's rules give it: where it falls, what it fires, where it leaves the
// round.
struct Due {
    float at;
    Beat beat;
    RoundPhase after;
};
// The beats of all three games: JAN 0.2, KEN 0.4, PON 0.6, PON ! 0.8, judging 1.0, end 1.2.
const Due kBeats[] = {
    {0.2f, Beat::Jan, RoundPhase::JAN},      {0.4f, Beat::Ken, RoundPhase::KEN},
    {0.6f, Beat::Pon, RoundPhase::PON},      {0.8f, Beat::PonTwo, RoundPhase::PONTWO},
    {1.0f, Beat::Judge, RoundPhase::RESULT}, {1.2f, Beat::End, RoundPhase::NOTREADY},
};

struct Game {
    const char* name;
    const BeatTable& table;
};
const Game kGames[] = {
    {"single player", round_tables::kSinglePlayerBeats},
    {"versus", round_tables::kVersusBeats},
    {"time attack", round_tables::kTimeAttackBeats},
};

// Brings a fresh clock to `value` in one step and lets it fire every beat due there, one a
// step, up to the end of the round; returns the beats fired, in order.
std::vector<Beat> RunTo(RoundClock& clock, float value) {
    std::vector<Beat> fired;
    clock.Restart();
    for (Beat b = clock.Advance(value, 1); b != Beat::None; b = clock.Advance(0, 1)) {
        fired.push_back(b);
        if (b == Beat::End) break;  // the round is over; the game starts the next one
    }
    return fired;
}

// Far enough from a threshold for float sums, near enough that a threshold moved by 0.05
// lands on the other side.
constexpr float kNear = 0.02f;

}  // namespace

TEST(RoundClockModel, EachGamesBeatsFallDueAtTheirThresholdsAndNotBefore) {
    for (const Game& g : kGames) {
        for (size_t i = 0; i < std::size(kBeats); ++i) {
            const Due& d = kBeats[i];
            SCOPED_TRACE(std::string(g.name) + ", beat " + std::to_string(i) + " at " +
                         std::to_string(d.at));
            RoundClock clock(g.table);
            // Just before it: the beats before it and not it.
            std::vector<Beat> before = RunTo(clock, d.at - kNear);
            ASSERT_EQ(before.size(), i);
            EXPECT_EQ(clock.Phase(), i == 0 ? RoundPhase::NOTREADY : kBeats[i - 1].after);
            // Just past it: it fires, and only it, on the step that passes it.
            std::vector<Beat> past = RunTo(clock, d.at + kNear);
            ASSERT_EQ(past.size(), i + 1);
            EXPECT_EQ(past.back(), d.beat);
            EXPECT_EQ(clock.Phase(), d.after);
        }
    }
}

TEST(RoundClockModel, AStepPastSeveralThresholdsFiresTheEarliestAndTheRestOneAStep) {
    RoundClock clock(round_tables::kVersusBeats);
    EXPECT_EQ(clock.Advance(5, 0.1f), Beat::Jan);  // 0.5: past JAN and KEN
    EXPECT_FLOAT_EQ(clock.Value(), 0.5f);
    EXPECT_EQ(clock.Advance(0, 0.1f), Beat::Ken);
    EXPECT_EQ(clock.Advance(0, 0.1f), Beat::None);
    EXPECT_EQ(clock.Advance(10, 1), Beat::Pon);
    EXPECT_EQ(clock.Advance(0, 1), Beat::PonTwo);
    EXPECT_EQ(clock.Advance(0, 1), Beat::Judge);
    EXPECT_EQ(clock.Advance(0, 1), Beat::End);
    EXPECT_EQ(clock.Phase(), RoundPhase::NOTREADY);
    EXPECT_FLOAT_EQ(clock.Value(), 10.5f) << "the value is left to the game to set back";
}

TEST(RoundClockModel, HeldAfterPonTwoTheClockStandsStillUntilReleased) {
    RoundClock clock(round_tables::kTimeAttackBeats);
    EXPECT_EQ(clock.Advance(0.7f, 1, true), Beat::Jan) << "no hold before PON !";
    while (clock.Phase() != RoundPhase::PONTWO) clock.Advance(0.1f, 1, true);
    float held = clock.Value();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(clock.Advance(1, 1, true), Beat::None);
    EXPECT_EQ(clock.Value(), held);
    EXPECT_EQ(clock.Phase(), RoundPhase::PONTWO);
    EXPECT_EQ(clock.Advance(0.25f, 1, false), Beat::Judge) << "released, it runs on";
    EXPECT_FLOAT_EQ(clock.Value(), held + 0.25f);
}

TEST(RoundClockModel, AStageClearedRoundRunsOnWithoutBeatsAndARestartBeginsAtZero) {
    RoundClock clock(round_tables::kSinglePlayerBeats);
    clock.Advance(0.3f, 1);
    clock.SetPhase(RoundPhase::CLEARING);
    EXPECT_EQ(clock.Advance(5, 1), Beat::None);
    EXPECT_FLOAT_EQ(clock.Value(), 5.3f);
    clock.Rewind();
    EXPECT_EQ(clock.Value(), 0);
    EXPECT_EQ(clock.Phase(), RoundPhase::CLEARING) << "a rewind keeps the phase";
    clock.Restart();
    EXPECT_EQ(clock.Phase(), RoundPhase::NOTREADY);
    EXPECT_EQ(clock.Advance(0.19f, 1), Beat::None);
    EXPECT_EQ(clock.Advance(0.02f, 1), Beat::Jan);
}

TEST(RoundTables, EachGamesSpeedsPerPoint) {
    // start, the speed after n points, and where growth stops.
    struct Case {
        const char* game;
        const round_clock::Speeds& speeds;
        float start;
        int points;
        float after;
    } cases[] = {
        {"single player", round_tables::kSinglePlayerSpeeds, 0.25f, 1, 0.2575f},
        {"single player", round_tables::kSinglePlayerSpeeds, 0.25f, 27, 0.4525f},
        {"single player", round_tables::kSinglePlayerSpeeds, 0.25f, 40, 0.4525f},
        {"versus", round_tables::kVersusSpeeds, 0.25f, 1, 0.275f},
        {"versus", round_tables::kVersusSpeeds, 0.25f, 10, 0.5f},
        {"versus", round_tables::kVersusSpeeds, 0.25f, 20, 0.5f},
        {"time attack", round_tables::kTimeAttackSpeeds, 0.35f, 1, 0.352f},
        {"time attack", round_tables::kTimeAttackSpeeds, 0.35f, 100, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " after " + std::to_string(c.points));
        EXPECT_FLOAT_EQ(c.speeds.minSpeed, c.start);
        float speed = c.speeds.minSpeed;
        for (int i = 0; i < c.points; ++i) speed = round_clock::Quickened(speed, c.speeds);
        EXPECT_NEAR(speed, c.after, 1e-4f);
    }
}
