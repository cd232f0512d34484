// The desktop keys of the game pages, one scheme for every game: the bottom player presses
// its three hand buttons with 1, 2, 3 or J, K, L; the player across the device presses its
// three by their place, left to right as that player sees them, with Q, W, E, confirms with
// R and cancels with T. (Escape is the back key; A, S, D, F are the sound test keys.)
#pragma once

#include "platform/Input.h"
#include "platform/KeyButtons.h"

namespace player_keys {

inline constexpr Key kBottom[3] = {Key::Num1, Key::Num2, Key::Num3};
inline constexpr Key kBottomAlt[3] = {Key::J, Key::K, Key::L};
inline constexpr Key kTop[3] = {Key::Q, Key::W, Key::E};
inline constexpr Key kTopConfirm = Key::R;
inline constexpr Key kTopCancel = Key::T;

// Binds the bottom player's rock, paper and scissors buttons (in that order, left to right).
inline void BindBottomHands(KeyButtons& keys, ButtonElement* const (&buttons)[3]) {
    for (int i = 0; i < 3; ++i) {
        keys.Bind(kBottom[i], buttons[i]);
        keys.Bind(kBottomAlt[i], buttons[i]);
    }
}

}  // namespace player_keys
