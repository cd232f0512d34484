/*
 * Gives the fixed English texts of the rule modes; NORMAL leaves each switch for the return after
 * it, so a value outside the enum reads as Normal too.
 */
#include "round/Hand.h"

namespace rule_mode {

const char* Name(RuleMode mode) {
    switch (mode) {
        case RuleMode::INVERTED:
            return "Inverted";
        case RuleMode::MATCH:
            return "Match";
        case RuleMode::NORMAL:
            break;
    }
    return "Normal";
}

const char* Rule(RuleMode mode) {
    switch (mode) {
        case RuleMode::INVERTED:
            return "Throw what loses to it";
        case RuleMode::MATCH:
            return "Throw the same hand";
        case RuleMode::NORMAL:
            break;
    }
    return "Throw what beats it";
}

}  // namespace rule_mode
