/*
 * Raises the clock value and moves the phase along a chain of six transitions, at most one per
 * call.
 */
#include "round/RoundClock.h"

namespace round_clock {

Beat RoundClock::Advance(float dt, float speed, bool holdAtPonTwo) {
    if (Held(holdAtPonTwo)) return Beat::None;
    value += dt * speed;
    struct Step {
        RoundPhase from;
        float threshold;
        RoundPhase to;
        Beat beat;
    };
    const Step steps[] = {
        {RoundPhase::NOTREADY, table.jan, RoundPhase::JAN, Beat::Jan},
        {RoundPhase::JAN, table.ken, RoundPhase::KEN, Beat::Ken},
        {RoundPhase::KEN, table.pon, RoundPhase::PON, Beat::Pon},
        {RoundPhase::PON, table.ponTwo, RoundPhase::PONTWO, Beat::PonTwo},
        {RoundPhase::PONTWO, table.judge, RoundPhase::RESULT, Beat::Judge},
        {RoundPhase::RESULT, table.end, RoundPhase::NOTREADY, Beat::End},
    };
    for (const Step& s : steps) {
        if (s.from != phase) continue;
        // Reaching the threshold exactly counts. Firing leaves the value alone, so thresholds
        // count from the round's start; after End the value must go back to 0, or the next call
        // could fire Jan at once.
        if (value < s.threshold) return Beat::None;
        phase = s.to;
        return s.beat;
    }
    return Beat::None;  // CLEARING: the clock runs but no beat is due
}

}  // namespace round_clock
