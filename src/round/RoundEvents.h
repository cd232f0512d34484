// What one step of a round brought, as plain events in the order they happened: the beats'
// calls, the judging, the end of the round and what it leads to. A game's round model
// (single player, versus, time attack) returns them from each step; its engine shows and plays each one
// in turn, and the tests read them in tables without a scene.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "round/RoundClock.h"

namespace round_events {

enum class Event {
    // The beats' calls.
    Jan,
    Ken,
    Pon,     // the shown hand is drawn (single player) or revealed (versus)
    PonTwo,  // the player's pick is locked and shown
    // The judging: a point, a wrong pick, or no pick at all (the last two cost a life).
    Hit,
    Miss,
    NoPick,
    // The end of a round: the mark goes and the player's pick is cleared.
    RoundOver,
    LifeLost,      // a life went in the round just over; the hearts show what is left
    GameOver,      // the lives fell below zero (time attack: a player has ten points)
    StageCleared,  // single player: a stage has its ten points; no round follows
    NextRound,     // single player: the next round's clock starts from zero
    HandsOut,      // single player: both hands slide out and the buttons are reset
    TopPlayerTurn,  // versus: the top player is to pick (the first time, once the page's
                    // entry fade is over)
    Fading,         // versus, time attack: the page's hider moved
    // Time attack's own.
    HiderGone,    // the hider is clear: it goes and the ready-go call begins
    Ready,        // "READY": the hands slide out
    Go,           // "GO!"
    RoundsBegin,  // the ready-go is over: the first round's clock starts from zero
    Left,         // leaving, the hider is opaque again: the page is left
};

// The events' names, for messages.
const char* Name(Event e);

// Whether a beat of the clock is one of the four calls, and the event of that call (the
// judging and the end of a round the models turn into events of their own).
constexpr bool IsCall(round_clock::Beat b) {
    return b == round_clock::Beat::Jan || b == round_clock::Beat::Ken ||
           b == round_clock::Beat::Pon || b == round_clock::Beat::PonTwo;
}
constexpr Event Call(round_clock::Beat b) {
    return b == round_clock::Beat::Jan   ? Event::Jan
           : b == round_clock::Beat::Ken ? Event::Ken
           : b == round_clock::Beat::Pon ? Event::Pon
                                         : Event::PonTwo;
}

// The events of one step, in order; a step brings a handful at most.
class Events {
  public:
    void Add(Event e) {
        assert(count < list.size());
        if (count < list.size()) list[count++] = e;
    }
    const Event* begin() const { return list.data(); }
    const Event* end() const { return list.data() + count; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    bool Has(Event e) const {
        for (Event x : *this)
            if (x == e) return true;
        return false;
    }

  private:
    std::array<Event, 8> list;  // only the first `count` are read
    size_t count = 0;
};

}  // namespace round_events
