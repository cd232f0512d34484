// The game's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FrameFile {
    long frame;
    std::string path;
};

struct AppOptions {
    std::string dataDir;
    std::string assetDir;
    bool headless = false;
    long frames = -1;        // stop after this many frames; -1 runs until quit
    double dt = 1.0 / 60.0;  // fixed frame time (headless)
    bool dtGiven = false;
    int width = 540, height = 960;
    bool sizeGiven = false;
    // --safe-area: pixels at the top and bottom edges kept clear of texts and controls;
    // -1 when not given (the game then assumes a phone's on screens taller than 2:1).
    int safeTop = -1, safeBottom = -1;
    bool hasSeed = false;
    unsigned long long seed = 0;
    std::string logFile;
    std::string scriptFile;
    std::vector<FrameFile> screenshots;
    std::vector<FrameFile> dumps;
    std::string start;  // shortcut into a game page, e.g. "single:1:3"
    std::string ads;    // stand-in video behaviour: ready, none, skip, fail
    bool noSound = false;
    std::string renderer = "auto";  // auto, software, or one of SDL's render driver names
    bool rendererGiven = false;
    bool help = false;

    // The number of the last frame that runs: --frames, 600 when headless, -1 for no end.
    long LastFrame() const;
};

// Parses argv; on a bad option, an empty value, a number outside the range the usage text
// states, or options that cannot go together, returns nullopt and sets error to one line
// naming the option.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
