#include "platform/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>

std::string FormatGrouped(long long value, const std::string& sep, int group) {
    unsigned long long mag = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(mag);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        int left = n - 1 - i;
        if (group > 0 && left > 0 && left % group == 0) out += sep;
    }
    return value < 0 ? "-" + out : out;
}

namespace {
NumberCulture& Culture() {
    static NumberCulture culture = CultureFromEnvironment();
    return culture;
}
}  // namespace

NumberCulture CultureFromEnvironment() {
    NumberCulture c{"", 3};
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    for (const char* var : names) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        try {
            std::locale loc(v);
            auto& np = std::use_facet<std::numpunct<char>>(loc);
            std::string grouping = np.grouping();
            if (!grouping.empty() && grouping[0] > 0 && grouping[0] < 127) {
                c.groupSeparator = std::string(1, np.thousands_sep());
                c.groupSize = grouping[0];
            }
        } catch (const std::exception&) {
            // Unknown locale name: keep the plain culture.
        }
        break;
    }
    return c;
}

void SetNumberCulture(const NumberCulture& culture) { Culture() = culture; }
const NumberCulture& CurrentNumberCulture() { return Culture(); }

std::string FormatN0(long long value) {
    const NumberCulture& c = Culture();
    return FormatGrouped(value, c.groupSeparator, c.groupSeparator.empty() ? 0 : c.groupSize);
}

std::string FormatF1(float value) {
    char buf[64];
    // Round half away from zero as the format does, and never print "-0.0".
    double r = std::round(static_cast<double>(value) * 10.0) / 10.0;
    if (r == 0) r = 0;
    std::snprintf(buf, sizeof buf, "%.1f", r);
    return buf;
}
