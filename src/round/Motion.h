// The progress factors the game pages advance every frame by frame time times a rate: a hand
// sliding between its hidden and its shown place, a cover that fades, an end panel that
// fades its background in (and the single-player one, turned around, back out) and then its
// words. Plain functions over the page's own factor; the page writes the position or colour
// the factor gives.
#pragma once

#include "platform/Math.h"

namespace motion {

// How a factor meets its ends. Clamped: kept within 0..1 every step (the single-player
// hands). Overshoot: tested against its end before it is advanced, so it may stop one step
// beyond (the two-player hands and covers).
enum class Ends { Clamped, Overshoot };

// One frame of a factor moving toward 1 (or toward 0) by step; whether it moved.
inline bool Slide(float& factor, bool towardOne, float step, Ends ends) {
    if (ends == Ends::Clamped) {
        float before = factor;
        factor = Clamp01(factor + (towardOne ? step : -step));
        return factor != before;
    }
    if (towardOne ? factor >= 1 : factor <= 0) return false;
    factor += towardOne ? step : -step;
    return true;
}

// One frame of an end panel's background fade: its factor rises at 2 a second to 1 (half a
// second), tested against 1 before it moves, so it may end one step beyond; whether it moved.
// The panel writes the colour the factor gives. A panel that turns its fade around before
// it is in (the single-player panel, when a retry comes first) lets the factor run on with
// the two colours the other way round.
inline bool BackgroundStep(float& backgroundLerp, float dt) {
    return Slide(backgroundLerp, true, 2 * dt, Ends::Overshoot);
}
// Whether the background fade has reached its end.
constexpr bool BackgroundIn(float backgroundLerp) { return backgroundLerp >= 1; }

// What one frame of an end panel's entrance moved.
struct Entrance {
    bool background, words;
};
// The versus and time-attack end panels' entrance: the background fades in (BackgroundStep);
// from the frame it is in, the words' factor rises at 2 a second (up to 3, so they settle).
// The panel is finished, and its buttons answer, once the words' factor reaches 2
// (EntranceDone).
inline Entrance EntranceStep(float& backgroundLerp, float& wordsLerp, float dt) {
    Entrance moved{BackgroundStep(backgroundLerp, dt), false};
    if (BackgroundIn(backgroundLerp) && wordsLerp < 3) {
        wordsLerp += 2 * dt;
        moved.words = true;
    }
    return moved;
}
constexpr bool EntranceDone(float wordsLerp) { return wordsLerp >= 2; }

}  // namespace motion
