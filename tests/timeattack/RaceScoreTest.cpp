// The time-attack race's score on its own, with no scene: points to either side, the win at
// ten, and the speed that every point raises and no new race sets back.
#include <gtest/gtest.h>

#include "round/RoundTables.h"
#include "timeattack/RaceScore.h"

TEST(RaceScore, TheFirstToTenWinsAndEveryPointRaisesTheSpeedForGood) {
    struct Case {
        int top, bottom;
        bool won, bottomWon;
    } cases[] = {
        {0, 0, false, true}, {9, 9, false, true}, {10, 9, true, false},
        {9, 10, true, true}, {0, 10, true, true}, {10, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + ":" + std::to_string(c.bottom));
        RaceScore race(round_tables::kTimeAttackSpeeds);
        race.NewGame();
        for (int i = 0; i < c.top; ++i) race.Point(true);
        for (int i = 0; i < c.bottom; ++i) race.Point(false);
        EXPECT_EQ(race.topScore, c.top);
        EXPECT_EQ(race.botScore, c.bottom);
        EXPECT_EQ(race.Won(), c.won);
        if (c.won) {
            EXPECT_EQ(race.BottomWon(), c.bottomWon);
        }
        EXPECT_NEAR(race.speed, 0.35f + 0.002f * static_cast<float>(c.top + c.bottom), 1e-5f);
        float reached = race.speed;
        race.NewGame();
        EXPECT_EQ(race.topScore + race.botScore, 0);
        EXPECT_EQ(race.speed, reached) << "a new race starts where the last one ended";
    }
}
