// The rules of a throw, which every round engine judges by.
#pragma once

#include "round/Hand.h"

namespace hand_rules {

// Rock beats scissors, scissors beats paper, paper beats rock.
constexpr bool Beats(Hand a, Hand b) {
    return (a == Hand::ROCK && b == Hand::SCISSORS) || (a == Hand::SCISSORS && b == Hand::PAPER) ||
           (a == Hand::PAPER && b == Hand::ROCK);
}

// Whether the pick scores against the shown hand under the mode; no pick never scores, nor
// does a value outside the types' ranges.
constexpr bool Scores(RuleMode mode, Hand pick, Hand shown) {
    if (hand::FromNumber(hand::Number(pick)) == Hand::NotPicked) return false;
    switch (mode) {
        case RuleMode::NORMAL:
            return Beats(pick, shown);
        case RuleMode::INVERTED:
            return Beats(shown, pick);
        case RuleMode::MATCH:
            return pick == shown;
    }
    return false;
}

}  // namespace hand_rules
