// The setup a game page is opened with, made from the values the menus store.
#include <gtest/gtest.h>

#include "round/GameSetup.h"

TEST(GameSetup, TheMenusStoredModeAndStageBecomeTheSetupAndBack) {
    struct Case {
        int modeValue;
        std::optional<RuleMode> mode;
    } cases[] = {
        {0, std::nullopt},    {1, RuleMode::NORMAL}, {2, RuleMode::INVERTED},
        {3, RuleMode::MATCH}, {4, std::nullopt},     {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeValue);
        GameSetup s = GameSetup::FromMenu(c.modeValue, 7);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.stage, 7);
        EXPECT_EQ(s.ModeValue(), c.mode ? c.modeValue : 0) << "none chosen reads as 0";
    }
    EXPECT_EQ(GameSetup::FromMenu(2).stage, 0) << "the endless game unless a stage is given";
}
