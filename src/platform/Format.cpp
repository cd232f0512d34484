/*
 * Turns numbers into the text the game shows, turns strict text back into numbers, and escapes
 * text for messages. FormatN0 reads one shared culture, taken from the environment at its first
 * use unless SetNumberCulture has replaced it, while the parsers ignore that culture. Each parser
 * converts into a local value and writes out only on success, so a caller's default survives a
 * false return.
 */
#include "platform/Format.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>

// Copies the digits from the left and adds the separator wherever the count of digits left is a
// multiple of group. 1234567 with group 3 breaks with 6 and then 3 digits left, giving 1,234,567.
// A group of 0 or less gives plain digits.
std::string FormatGrouped(long long value, const std::string& sep, int group) {
    // Subtracting as unsigned also gives the magnitude of the lowest long long, whose plain
    // negation would overflow.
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
// Built on the first call, so the environment is read once. Later sets change this same object,
// and a reference from CurrentNumberCulture shows the new values.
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
            // A locale object of its own leaves the global locale alone. The constructor throws
            // for a name the system doesn't know.
            std::locale loc(v);
            auto& np = std::use_facet<std::numpunct<char>>(loc);
            std::string grouping = np.grouping();
            // The grouping string holds sizes as character values, the rightmost group first; a
            // value of 0 or less, or 127, means no further grouping. Only the first size is used,
            // for all groups.
            if (!grouping.empty() && grouping[0] > 0 && grouping[0] < 127) {
                c.groupSeparator = std::string(1, np.thousands_sep());
                c.groupSize = grouping[0];
            }
        } catch (const std::exception&) {
            // Unknown locale name: keep the plain culture.
        }
        // The first variable that is set and not empty decides, even when its locale is unknown: a
        // bad LC_ALL gives the plain culture and LANG is not tried.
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
    // -0.04 rounds to -0.0, which compares equal to 0 and is replaced by a positive zero here.
    if (r == 0) r = 0;
    // The longest float has 39 digits before the point, so sign, point, decimal and terminator fit
    // in 64 bytes.
    std::snprintf(buf, sizeof buf, "%.1f", r);
    return buf;
}

namespace {
bool Digits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}
// Digits only, no larger than max (checked before each step, so nothing overflows).
bool Magnitude(std::string_view digits, unsigned long long max, unsigned long long& out) {
    if (!Digits(digits)) return false;
    unsigned long long v = 0;
    for (char c : digits) {
        unsigned d = static_cast<unsigned>(c - '0');
        if (v > (max - d) / 10) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}
// A decimal in the C locale's form: digits, an optional point and digits, an optional
// exponent. strtod alone would also take spaces, "+", "inf", "nan" and hex.
bool Decimal(std::string_view t, double& out) {
    size_t i = 0, n = t.size();
    if (i < n && t[i] == '-') ++i;
    size_t intStart = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    size_t intDigits = i - intStart, fracDigits = 0;
    if (i < n && t[i] == '.') {
        ++i;
        size_t fracStart = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        fracDigits = i - fracStart;
    }
    // "5." and ".5" pass, since one side of the point is enough; "", "-" and "." fail.
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
        size_t expStart = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        // An exponent mark needs digits after it: "1e" and "1e+" fail.
        if (i == expStart) return false;
    }
    // Anything left over, such as a trailing space or a second point, rejects the whole text.
    if (i != n) return false;
    std::string copy(t);
    std::istringstream in(copy);
    // A new stream takes the global C++ locale, which could expect another decimal mark; the
    // classic one reads a point.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

bool ParseWholeNumber(std::string_view text, unsigned long long max, unsigned long long& out) {
    return Magnitude(text, max, out);
}

bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    // The sign is cut off here because Magnitude takes digits only, so "-" and "--5" fail there.
    const bool negative = !text.empty() && text[0] == '-';
    // 2^63 is the largest magnitude a long long takes (as a negative number).
    const unsigned long long limit =
        negative ? 1ull << 63 : static_cast<unsigned long long>(LLONG_MAX);
    unsigned long long mag = 0;
    if (!Magnitude(negative ? text.substr(1) : text, limit, mag)) return false;
    // Negated as unsigned before the cast, so a magnitude of 2^63 becomes LLONG_MIN without a
    // signed overflow.
    const long long v = negative ? static_cast<long long>(0ull - mag) : static_cast<long long>(mag);
    if (v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseDoubleNumber(std::string_view text, double min, double max, double& out) {
    double v = 0;
    if (!Decimal(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseFloatNumber(std::string_view text, float min, float max, float& out) {
    double d = 0;
    if (!Decimal(text, d)) return false;
    // The range is checked on the float the game will use: 1e-50 becomes 0, 1e39 infinity.
    float v = static_cast<float>(d);
    if (!std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

std::string EscapeUnprintable(std::string_view text) {
    std::string out;
    char buf[16];
    // Each pass takes one whole valid sequence or one bad byte. After a bad byte only that byte is
    // skipped, so the text behind it is decoded afresh: byte e2 followed by "A" gives "\xe2A".
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 sequence starting here, and its code point.
        size_t n = c < 0x80             ? 1
                   : (c & 0xe0) == 0xc0 ? 2
                   : (c & 0xf0) == 0xe0 ? 3
                   : (c & 0xf8) == 0xf0 ? 4
                                        : 0;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
        for (size_t k = 1; k < n; ++k) {
            // Past the end a zero stands in, which fails the test below, so a sequence cut off by
            // the end of the text is escaped byte by byte.
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xc0) != 0x80) {
                n = 0;
                break;
            }
            cp = cp << 6 | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past Unicode are no UTF-8 either.
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by length: c0 80 decodes to 0, below the 0x80 a two-byte form must
        // reach, so both bytes are escaped singly.
        if (n > 1 && (cp < kLeast[n] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff)) n = 0;
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
            continue;
        }
        const bool invisible = cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0) || cp == 0xad ||
                               (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
                               (cp >= 0x2060 && cp <= 0x2064) || cp == 0xfeff;
        if (!invisible) {
            out.append(text.substr(i, n));
        } else if (cp < 0x80) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
            out += buf;
        } else {
            std::snprintf(buf, sizeof buf, "\\u{%04x}", static_cast<unsigned>(cp));
            out += buf;
        }
        i += n;
    }
    return out;
}
