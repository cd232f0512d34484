// The rules of a throw that all three round engines judge by: every pick against every shown
// hand in every rule mode, and the rule mode a menu hands over.
#include <gtest/gtest.h>

#include <string>

#include "round/HandRules.h"

namespace {
using Mode = RuleMode;
constexpr int kRock = 1, kPaper = 2, kScissors = 3;
// The rules take the typed hand and mode; the tables below give them by number, out-of-range
// numbers included.
bool Scores(int mode, int pick, int shown) {
    return hand_rules::Scores(static_cast<RuleMode>(mode), static_cast<Hand>(pick),
                              static_cast<Hand>(shown));
}
}  // namespace

TEST(HandRules, EveryPickAgainstEveryShownHandInEachMode) {
    // The winning pick for each shown hand, by mode: what beats it, what loses to it, itself.
    struct Case {
        int mode, shown, scoring;
    } cases[] = {
        {0, kRock, kPaper},    {0, kPaper, kScissors}, {0, kScissors, kRock},
        {1, kRock, kScissors}, {1, kPaper, kRock},     {1, kScissors, kPaper},
        {2, kRock, kRock},     {2, kPaper, kPaper},    {2, kScissors, kScissors},
    };
    for (const Case& c : cases)
        for (int pick = 0; pick <= 4; ++pick) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " shown " + std::to_string(c.shown) +
                         " pick " + std::to_string(pick));
            EXPECT_EQ(Scores(c.mode, pick, c.shown), pick == c.scoring);
        }
}

TEST(HandRules, NoPickAnUnknownModeOrNoShownHandNeverScores) {
    for (int pick = 0; pick <= 3; ++pick) {
        EXPECT_FALSE(Scores(3, pick, kRock)) << pick;
        EXPECT_FALSE(Scores(-1, pick, kRock)) << pick;
        for (int mode = 0; mode <= 2; ++mode)
            EXPECT_FALSE(Scores(mode, pick, 0)) << mode << " " << pick;
    }
}

TEST(HandRules, AMenuValueOfOneToThreeChoosesTheModeAndAnyOtherKeepsTheCurrentOne) {
    EXPECT_EQ(rule_mode::FromMenu(1, Mode::MATCH), Mode::NORMAL);
    EXPECT_EQ(rule_mode::FromMenu(2, Mode::MATCH), Mode::INVERTED);
    EXPECT_EQ(rule_mode::FromMenu(3, Mode::NORMAL), Mode::MATCH);
    for (int none : {0, -1, 4})
        for (Mode kept : {Mode::NORMAL, Mode::INVERTED, Mode::MATCH})
            EXPECT_EQ(rule_mode::FromMenu(none, kept), kept) << none;
}
