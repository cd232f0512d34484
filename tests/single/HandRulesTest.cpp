// The rules of a throw that all three round engines judge by: every pick against every shown
// hand in every rule mode, and the rule mode a menu hands over.
#include <gtest/gtest.h>

#include <string>

#include "single/HandRules.h"

namespace {
enum class Mode { NORMAL = 0, INVERTED = 1, MATCH = 2 };
constexpr int kRock = 1, kPaper = 2, kScissors = 3;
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
            EXPECT_EQ(hand_rules::Scores(c.mode, pick, c.shown), pick == c.scoring);
        }
}

TEST(HandRules, NoPickAnUnknownModeOrNoShownHandNeverScores) {
    for (int pick = 0; pick <= 3; ++pick) {
        EXPECT_FALSE(hand_rules::Scores(3, pick, kRock)) << pick;
        EXPECT_FALSE(hand_rules::Scores(-1, pick, kRock)) << pick;
        for (int mode = 0; mode <= 2; ++mode)
            EXPECT_FALSE(hand_rules::Scores(mode, pick, 0)) << mode << " " << pick;
    }
}

TEST(HandRules, AMenuValueOfOneToThreeChoosesTheModeAndAnyOtherKeepsTheCurrentOne) {
    EXPECT_EQ(hand_rules::ModeFromMenu(1, Mode::MATCH), Mode::NORMAL);
    EXPECT_EQ(hand_rules::ModeFromMenu(2, Mode::MATCH), Mode::INVERTED);
    EXPECT_EQ(hand_rules::ModeFromMenu(3, Mode::NORMAL), Mode::MATCH);
    for (int none : {0, -1, 4})
        for (Mode kept : {Mode::NORMAL, Mode::INVERTED, Mode::MATCH})
            EXPECT_EQ(hand_rules::ModeFromMenu(none, kept), kept) << none;
}
