/*
 * Turns the argument list into an AppOptions, or into one line that says what is wrong.
 * ParseOptions first goes through the arguments one by one, checking each value by itself, and
 * only then checks how the options fit together, so their order on the command line does not
 * matter. The first problem ends the parsing, and the options gathered so far are dropped.
 * LastFrame settles how long a run is, and both the final checks and the callers can rely on its
 * answer.
 */
#include "app/Options.h"

#include <climits>

#include "app/RendererChoice.h"
#include "platform/Format.h"

namespace {
// The ranges --help states; each value is checked against them after conversion.
constexpr long kMaxFrames = INT_MAX;  // a long holds it on every target, the web's too
// UsageText and the error lines spell these limits out as plain text, so a change here has to be
// made there too.
constexpr float kMinDt = 0.0001f, kMaxDt = 1.0f;
constexpr long long kMinSide = 16, kMaxSide = 8192;
constexpr long kDefaultHeadlessFrames = 600;

// Splits at the first colon, so the path may hold further ones: 12:C:/a.png gives frame 12 and the
// path C:/a.png. A missing colon or an empty path fails, and out is written only on success.
bool ParseFrameFile(const std::string& s, FrameFile& out) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    long long f = 0;
    if (!ParseWholeNumber(std::string_view(s).substr(0, colon), 1, kMaxFrames, f)) return false;
    out = {static_cast<long>(f), s.substr(colon + 1)};
    return true;
}
}  // namespace

// A given --frames 0 counts as a choice and gives 0. Only the initial -1 falls through to 600 when
// headless, or to no end with a window.
long AppOptions::LastFrame() const {
    return frames >= 0 ? frames : headless ? kDefaultHeadlessFrames : -1;
}

const char* UsageText() {
    return "usage: jankenbeat [options]\n"
           "  --headless                  no window and no sound card; fixed frame time\n"
           "  --frames N                  stop after N frames, 0 to 2147483647 (headless: 600)\n"
           "  --dt SECONDS                headless frame time, 0.0001 to 1 (default 1/60)\n"
           "  --size WxH                  screen in pixels, each 16 to 8192 (default 540x960)\n"
           "  --safe-area TOP,BOTTOM      pixels along the top and bottom edges kept clear of\n"
           "                              texts and controls, each 0 to 8192 (default: 4 % and\n"
           "                              3 % of the height on screens taller than 2:1)\n"
           "  --seed N                    random seed, 0 to 18446744073709551615\n"
           "  --data-dir DIR              folder of the save file\n"
           "  --assets DIR                folder of the pictures, sounds and font\n"
           "  --log FILE                  append every log line to FILE\n"
           "  --script FILE               timed input (needs --headless)\n"
           "  --screenshot FRAME:FILE.png after frame FRAME (1 to the last frame), draw the\n"
           "                              screen into FILE.png (needs --headless; repeatable)\n"
           "  --dump FRAME:FILE.json      after frame FRAME (1 to the last frame), write every\n"
           "                              scene object as JSON (needs --headless; repeatable)\n"
           "  --start single:MODE:STAGE|versus:MODE|timeattack:MODE|multi|menu\n"
           "                              open a game page at once: MODE 1 to 3, STAGE 0 to 10\n"
           "  --ads ready|none|skip|fail  force the stand-in rewarded video's outcome\n"
           "  --mute                      do not open the audio device\n"
           "  --renderer auto|software|NAME\n"
           "                              what draws the window: auto (a GPU's OpenGL, else\n"
           "                              software), software, or an SDL renderer such as\n"
           "                              opengl or opengles2 (needs a window)\n"
           "  --help                      print this and exit\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // Sets the message and returns the empty result in one step, so that a failing branch can end
    // with a single return.
    auto bad = [&](const std::string& line) {
        error = line;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every option that takes a value takes a non-empty one: an empty --data-dir must
        // not fall back to the player's own save folder.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            if (args[i + 1].empty()) {
                error = "option " + a + ": the value is empty";
                return false;
            }
            // Moving i on here keeps the main loop from reading the value as an option. Whatever
            // follows is taken as the value, even with dashes: --log --mute logs to a file named
            // --mute.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--mute") {
            o.noSound = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseWholeNumber(v, 0, kMaxFrames, n))
                return bad("option --frames: expected a frame count from 0 to 2147483647: " + v);
            o.frames = static_cast<long>(n);
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            float dt = 0;
            if (!ParseFloatNumber(v, kMinDt, kMaxDt, dt))
                return bad("option --dt: expected a frame time in seconds from 0.0001 to 1: " + v);
            o.dt = dt;
            o.dtGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            std::string_view text(v);
            // The test for a missing x has to come first: npos + 1 wraps round to 0, so without it
            // a plain 800 would be read as both width and height.
            if (x == std::string::npos ||
                !ParseWholeNumber(text.substr(0, x), kMinSide, kMaxSide, w) ||
                !ParseWholeNumber(text.substr(x + 1), kMinSide, kMaxSide, h))
                return bad("option --size: expected WIDTHxHEIGHT in pixels, each 16 to 8192: " + v);
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            size_t comma = v.find(',');
            long long top = 0, bottom = 0;
            std::string_view text(v);
            // As with --size, the separator is tested before either half is cut out.
            if (comma == std::string::npos ||
                !ParseWholeNumber(text.substr(0, comma), 0, kMaxSide, top) ||
                !ParseWholeNumber(text.substr(comma + 1), 0, kMaxSide, bottom))
                return bad("option --safe-area: expected TOP,BOTTOM in pixels, each 0 to 8192: " +
                           v);
            o.safeTop = static_cast<int>(top);
            o.safeBottom = static_cast<int>(bottom);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The top of the seed's range does not fit a long long, so this call takes an unsigned
            // limit and writes straight into the option.
            if (!ParseWholeNumber(v, ULLONG_MAX, o.seed))
                return bad(
                    "option --seed: expected a whole number from 0 to "
                    "18446744073709551615: " +
                    v);
            // Zero is a valid seed, so this flag and not the value tells whether one was given.
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (a == "--screenshot" || a == "--dump") {
            // These two options add to a list each time they appear, while for the other options
            // with a value the last one given wins.
            if (!value(v)) return std::nullopt;
            FrameFile ff;
            if (!ParseFrameFile(v, ff))
                return bad("option " + a + ": expected FRAME:FILE with FRAME from 1: " + v);
            (a == "--dump" ? o.dumps : o.screenshots).push_back(ff);
        } else if (a == "--start") {
            // The text is kept as given; only a missing or empty value is turned down at this
            // point.
            if (!value(o.start)) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
            // The check is handed error to fill in, so nothing is added to its message here.
            if (!app::CheckRendererChoice(o.renderer, error)) return std::nullopt;
            o.rendererGiven = true;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "ready" && o.ads != "none" && o.ads != "skip" && o.ads != "fail")
                return bad("option --ads: expected ready, none, skip or fail: " + o.ads);
        } else {
            return bad("unknown option: " + a);
        }
    }
    // Help skips the checks on combinations, so --help --dump 5:a.json is accepted. A bad option
    // anywhere in the list has already failed by now.
    if (o.help) return o;

    // What the options say together, before anything runs.
    if (!o.headless && (!o.scriptFile.empty() || !o.screenshots.empty() || !o.dumps.empty()))
        return bad("--script, --screenshot and --dump need --headless");
    // The renderer's name starts out as auto, so it cannot show whether the option was used; the
    // flag can.
    if (o.headless && o.rendererGiven) return bad("--renderer needs a window, not --headless");
    // A file asked for after the last frame would never be written, so it is refused up front.
    // With --headless alone, --dump 601:a.json fails against the default of 600, and adding
    // --frames 700 makes it valid. The lists are empty without --headless by this point, so the
    // endless -1 is never compared.
    for (const auto* list : {&o.screenshots, &o.dumps}) {
        for (const FrameFile& ff : *list) {
            if (ff.frame <= o.LastFrame()) continue;
            // Both lists hold the same type, so the address of the list tells which option to
            // name.
            return bad(std::string("option ") + (list == &o.dumps ? "--dump" : "--screenshot") +
                       ": frame " + std::to_string(ff.frame) + " is after the last frame (" +
                       std::to_string(o.LastFrame()) + ")");
        }
    }
    return o;
}
