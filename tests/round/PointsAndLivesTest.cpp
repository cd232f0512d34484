// The points and lives of a game on their own, with no scene: a game judged throw by throw
// under a table, the speed each point adds, the end after the fourth miss, and a retry.
#include <gtest/gtest.h>

#include <string>

#include "round/PointsAndLives.h"
#include "round/RoundTables.h"

TEST(PointsAndLives, AGameJudgedThrowByThrow) {
    PointsAndLives tally(round_tables::kVersusSpeeds);
    tally.NewGame(false);
    const Hand R = Hand::ROCK, P = Hand::PAPER, S = Hand::SCISSORS, None = Hand::NotPicked;
    struct Throw {
        RuleMode mode;
        Hand pick, shown;
        bool point;
        int score, lives;
        float speed;
        bool over;
    } throws[] = {
        {RuleMode::NORMAL, P, R, true, 1, 3, 0.275f, false},
        {RuleMode::NORMAL, R, R, false, 1, 2, 0.275f, false},  // a tie misses
        {RuleMode::INVERTED, S, R, true, 2, 2, 0.3f, false},
        {RuleMode::MATCH, S, S, true, 3, 2, 0.325f, false},
        {RuleMode::MATCH, None, S, false, 3, 1, 0.325f, false},  // no pick misses
        {RuleMode::INVERTED, P, R, false, 3, 0, 0.325f, false},
        {RuleMode::NORMAL, S, R, false, 3, -1, 0.325f, true},  // the fourth miss ends it
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE("after " + std::to_string(t.score) + " points and " + std::to_string(t.lives) +
                     " lives");
        int livesBefore = tally.lives;
        EXPECT_EQ(tally.Judge(t.mode, t.pick, t.shown, true), t.point);
        EXPECT_EQ(tally.score, t.score);
        EXPECT_EQ(tally.lives, t.lives);
        EXPECT_EQ(tally.livesTemp, livesBefore);
        EXPECT_EQ(tally.LostALife(), !t.point);
        EXPECT_FLOAT_EQ(tally.speed, t.speed);
        EXPECT_EQ(tally.Over(), t.over);
    }
}

TEST(PointsAndLives, APointQuickensOnlyWhereTheGameSaysAndARetryKeepsTheScore) {
    PointsAndLives tally(round_tables::kSinglePlayerSpeeds);
    tally.NewGame(false);
    tally.speed = 0.3f;  // a stage's own speed
    EXPECT_TRUE(tally.Judge(RuleMode::NORMAL, Hand::ROCK, Hand::SCISSORS, false));
    EXPECT_FLOAT_EQ(tally.speed, 0.3f) << "a stage keeps its speed";
    EXPECT_TRUE(tally.Judge(RuleMode::NORMAL, Hand::ROCK, Hand::SCISSORS, true));
    EXPECT_FLOAT_EQ(tally.speed, 0.3075f);
    for (int i = 0; i < 4; ++i) tally.Judge(RuleMode::NORMAL, Hand::ROCK, Hand::PAPER, true);
    ASSERT_TRUE(tally.Over());
    tally.NewGame(/*keepScore=*/true);
    EXPECT_EQ(tally.score, 2) << "the retried game goes on with its score";
    EXPECT_EQ(tally.lives, 3);
    EXPECT_FALSE(tally.Over());
    tally.NewGame(false);
    EXPECT_EQ(tally.score, 0);
}
