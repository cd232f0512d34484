#include "app/Options.h"

#include <cerrno>
#include <cstdlib>

namespace {
bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end) return false;
    out = v;
    return true;
}
bool ParseFrameFile(const std::string& s, FrameFile& out) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    long f;
    if (!ParseLong(s.substr(0, colon), f) || f < 0) return false;
    out = {f, s.substr(colon + 1)};
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: jankenbeat [--headless] [--frames N] [--dt SECONDS] [--size WxH] [--seed N]\n"
           "                  [--data-dir DIR] [--assets DIR] [--log FILE] [--script FILE]\n"
           "                  [--screenshot FRAME:FILE.png]... [--dump FRAME:FILE.json]...\n"
           "                  [--start single:MODE:STAGE|versus:MODE|multi]\n"
           "                  [--ads ready|none|skip|fail] [--mute]\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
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
            if (!ParseLong(v, o.frames) || o.frames < 0) {
                error = "option --frames: not a frame count: " + v;
                return std::nullopt;
            }
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.dt) || !(o.dt > 0) || o.dt > 1) {
                error = "option --dt: not a frame time in seconds (0 < dt <= 1): " + v;
                return std::nullopt;
            }
            o.dtGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "option --size: expected WIDTHxHEIGHT in pixels (16 to 8192): " + v;
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long s;
            if (!ParseLong(v, s) || s < 0) {
                error = "option --seed: not a non-negative integer: " + v;
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(s);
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
            if (!value(v)) return std::nullopt;
            FrameFile ff;
            if (!ParseFrameFile(v, ff)) {
                error = "option " + a + ": expected FRAME:FILE: " + v;
                return std::nullopt;
            }
            (a == "--dump" ? o.dumps : o.screenshots).push_back(ff);
        } else if (a == "--start") {
            if (!value(o.start)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "ready" && o.ads != "none" && o.ads != "skip" && o.ads != "fail") {
                error = "option --ads: expected ready, none, skip or fail: " + o.ads;
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return o;
}
