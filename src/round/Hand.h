// The hands and the rule modes that every game plays with, and their names as the player
// reads them. The round engines know these as JANKENTYPE and GAMEMODE (the names the game
// has always used); both are aliases of the types here, so there is one definition of each.
#pragma once

// A hand thrown: none yet, rock, paper or scissors.
enum class Hand { NotPicked = 0, ROCK = 1, PAPER = 2, SCISSORS = 3 };

// The rule of a game: throw what beats the shown hand, what loses to it, or the same hand.
enum class RuleMode { NORMAL = 0, INVERTED = 1, MATCH = 2 };

namespace rule_mode {

// The mode's name on the rule-mode buttons and the single-player page: "Normal", "Inverted",
// "Match".
const char* Name(RuleMode mode);
// What the mode asks of the player, in one line: "Throw what beats it", ...
const char* Rule(RuleMode mode);

// The menus store a chosen mode as its number plus one (1 to 3) and 0 when none was chosen.
// A stored 1 to 3 gives its mode; any other value keeps `current`.
constexpr RuleMode FromMenu(int menuValue, RuleMode current) {
    return menuValue >= 1 && menuValue <= 3 ? static_cast<RuleMode>(menuValue - 1) : current;
}
// The value the menus store for a mode (1 to 3).
constexpr int MenuValue(RuleMode mode) { return static_cast<int>(mode) + 1; }

}  // namespace rule_mode

namespace hand {

// The hand a button of number 1 (rock), 2 (paper) or 3 (scissors) throws; NotPicked for any
// other number.
constexpr Hand FromNumber(int rockpaperscissor) {
    return rockpaperscissor >= 1 && rockpaperscissor <= 3 ? static_cast<Hand>(rockpaperscissor)
                                                          : Hand::NotPicked;
}
// 0 for no hand, 1 to 3 for rock, paper, scissors: the index into a table of three pictures
// is this minus one.
constexpr int Number(Hand h) { return static_cast<int>(h); }

}  // namespace hand
