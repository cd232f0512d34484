// Timed input for automation: one event per line, "TIME verb args", TIME in seconds of game
// time. Verbs: tap X Y, down FINGER X Y, move FINGER X Y, up FINGER X Y, key NAME, press PATH,
// hide SECONDS (the window goes away for that long, then comes back).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

struct ScriptEvent {
    enum class Verb { Tap, Down, Move, Up, Key, Press, Hide };
    double time = 0;
    Verb verb = Verb::Tap;
    int finger = 0;
    float x = 0, y = 0;
    double seconds = 0;  // hide: how long the window stays away
    Key key = Key::A;
    std::string path;
    int line = 0;
};

// Parses a whole script; on error returns nullopt and sets error naming the line.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);
std::optional<Key> KeyFromName(const std::string& name);
