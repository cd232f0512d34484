// The game's colours.
#pragma once

#include "platform/Math.h"

namespace palette {
inline constexpr Colour starBlue{0.30222222f, 0.44313726f, 0.7176471f, 1};
inline constexpr Colour starBlueTrans{0.30222222f, 0.44313726f, 0.7176471f, 0};
inline constexpr Colour white{1, 1, 1, 1};
inline constexpr Colour caption{0.22f, 0.33f, 0.60f, 1};  // blue captions on white buttons
}  // namespace palette
