// What a game is opened with, handed to its engine by whoever opens the page (the menus, the
// --start shortcut): the rule mode, and for the single-player game the stage.
#pragma once

#include <functional>
#include <optional>

#include "round/Hand.h"

struct GameSetup {
    // None: no mode was chosen, and the game keeps the one it played last.
    std::optional<RuleMode> mode;
    // The single-player game's stage: 0 the endless game, 1 to 10 that stage.
    int stage = 0;

    // From the values the menus store: the mode as its number plus one (0 none chosen).
    static GameSetup FromMenu(int modeValue, int stage = 0) {
        GameSetup s;
        if (modeValue >= 1 && modeValue <= 3)
            s.mode = rule_mode::FromMenu(modeValue, RuleMode::NORMAL);
        s.stage = stage;
        return s;
    }
    // The mode in the menus' form, for what still takes it (0 when none was chosen).
    int ModeValue() const { return mode ? rule_mode::MenuValue(*mode) : 0; }
};

// Called by the one who opens a game page, just before it opens.
using SetUpGame = std::function<void(const GameSetup&)>;
