// The round models' events in tests: printed by name, a step's events as a list that
// compares with a table's row, and the rows both points-and-lives games share.
#pragma once

#include <ostream>
#include <vector>

#include "round/RoundClock.h"
#include "round/RoundEvents.h"

namespace round_events {
inline void PrintTo(Event e, std::ostream* os) { *os << Name(e); }
}  // namespace round_events

using EventList = std::vector<round_events::Event>;

inline EventList List(const round_events::Events& events) {
    return EventList(events.begin(), events.end());
}

// A whole round's events: the four calls, the judging, then what the end of the round
// brought.
inline EventList RoundOf(round_events::Event judged, const EventList& end) {
    using round_events::Event;
    EventList l = {Event::Jan, Event::Ken, Event::Pon, Event::PonTwo, judged};
    l.insert(l.end(), end.begin(), end.end());
    return l;
}

// A round without a pick stepped to 0.02 before and 0.02 past each threshold of the beats
// (JAN 0.2, KEN 0.4, PON 0.6, PON ! 0.8, judging 1.0, end 1.2): the clock value stepped
// to, the events that step brings, and the round's phase after it. `end` is what the end of
// the round brings in the game.
struct ClockRow {
    float clock;
    EventList events;
    round_clock::RoundPhase after;
};
inline std::vector<ClockRow> AroundEachThreshold(const EventList& end) {
    using round_events::Event;
    using RP = round_clock::RoundPhase;
    return {
        {0.18f, {}, RP::NOTREADY},      {0.22f, {Event::Jan}, RP::JAN},
        {0.38f, {}, RP::JAN},           {0.42f, {Event::Ken}, RP::KEN},
        {0.58f, {}, RP::KEN},           {0.62f, {Event::Pon}, RP::PON},
        {0.78f, {}, RP::PON},           {0.82f, {Event::PonTwo}, RP::PONTWO},
        {0.98f, {}, RP::PONTWO},        {1.02f, {Event::NoPick}, RP::RESULT},
        {1.18f, {}, RP::RESULT},        {1.22f, end, RP::NOTREADY},
    };
}
