// The rules of a throw, shared by the round engines: hands as numbers (0 none, 1 rock,
// 2 paper, 3 scissors) and rule modes as numbers (0 throw what beats the shown hand, 1 what
// loses to it, 2 the same hand).
#pragma once

namespace hand_rules {

// Rock beats scissors, scissors beats paper, paper beats rock.
constexpr bool Beats(int a, int b) {
    return (a == 1 && b == 3) || (a == 3 && b == 2) || (a == 2 && b == 1);
}

// Whether the pick scores against the shown hand under the mode; no pick never scores.
constexpr bool Scores(int mode, int pick, int shown) {
    if (pick < 1 || pick > 3) return false;
    switch (mode) {
        case 0:
            return Beats(pick, shown);
        case 1:
            return Beats(shown, pick);
        case 2:
            return pick == shown;
        default:
            return false;
    }
}

// The rule mode a menu hands over, the mode's number plus one (1 to 3); any other value (0:
// none was chosen) keeps the current one.
template <class Mode>
constexpr Mode ModeFromMenu(int menuValue, Mode current) {
    return menuValue >= 1 && menuValue <= 3 ? static_cast<Mode>(menuValue - 1) : current;
}

}  // namespace hand_rules
