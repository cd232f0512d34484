/*
 * Maps each event to a string literal spelt like its enumerator; the pointer stays valid for the
 * whole run and must not be freed.
 */
#include "round/RoundEvents.h"

namespace round_events {

const char* Name(Event e) {
    // There is no default, so a compiler that checks enum switches can point out a newly added
    // event that has no name here.
    switch (e) {
        case Event::Jan: return "Jan";
        case Event::Ken: return "Ken";
        case Event::Pon: return "Pon";
        case Event::PonTwo: return "PonTwo";
        case Event::Hit: return "Hit";
        case Event::Miss: return "Miss";
        case Event::NoPick: return "NoPick";
        case Event::RoundOver: return "RoundOver";
        case Event::LifeLost: return "LifeLost";
        case Event::GameOver: return "GameOver";
        case Event::StageCleared: return "StageCleared";
        case Event::NextRound: return "NextRound";
        case Event::HandsOut: return "HandsOut";
        case Event::TopPlayerTurn: return "TopPlayerTurn";
        case Event::Fading: return "Fading";
        case Event::HiderGone: return "HiderGone";
        case Event::Ready: return "Ready";
        case Event::Go: return "Go";
        case Event::RoundsBegin: return "RoundsBegin";
        case Event::Left: return "Left";
    }
    // Reached only by a value that matches no enumerator, such as a bad cast.
    return "?";
}

}  // namespace round_events
