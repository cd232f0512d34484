// The game's colours, in one place for every folder that draws: the menus, the games, the
// scene's pages and the app's clear colour. Includes only platform/Math.h.
#pragma once

#include "platform/Math.h"

namespace palette {
// The star blue behind everything: the ground, the hiders and the panels' backgrounds
// (the transparent one is where their fades start or end).
inline constexpr Colour starBlue{0.30222222f, 0.44313726f, 0.7176471f, 1};
inline constexpr Colour starBlueTrans{0.30222222f, 0.44313726f, 0.7176471f, 0};
inline constexpr Colour white{1, 1, 1, 1};
inline constexpr Colour caption{0.22f, 0.33f, 0.60f, 1};  // blue captions on white buttons
// The softer blue of small words on white (a rule under its name, a hint, a caption under a
// button): 5.6 : 1 on white and 4.6 : 1 on the tinted buttons.
inline constexpr Colour softCaption{0.30f, 0.40f, 0.62f, 1};
inline constexpr Colour band{0.20f, 0.31f, 0.55f, 1};     // the deeper blue of bands and the cover
inline constexpr Colour onCard{0.84f, 0.89f, 0.99f, 1};   // white buttons tinted on a white card
inline constexpr Colour handCard{0.93f, 0.95f, 1.0f, 1};  // the time-attack card of the drawn hand
}  // namespace palette
