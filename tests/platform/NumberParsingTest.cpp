// Text to numbers as the command line and scripts read them: the whole text or nothing, and
// the range checked on the value the game will keep, so nothing wraps or rounds to zero.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/Format.h"

// Each row gives a text, an inclusive range, and whether it parses; value counts only when ok is
// true. The rows at the ends of long long sit one step either side of overflow.
TEST(NumberParsingTest, WholeNumbersInRangeOrNothing) {
    struct Case {
        const char* text;
        long long min, max;
        bool ok;
        long long value;
    } cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"007", 0, 10, true, 7},
        {"11", 0, 10, false, 0},
        {"-1", 0, 10, false, 0},
        {"-0", 0, 10, true, 0},
        {"-5", -10, 10, true, -5},
        {"9223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN},
        {"9223372036854775808", LLONG_MIN, LLONG_MAX, false, 0},
        {"-9223372036854775809", LLONG_MIN, LLONG_MAX, false, 0},
        {"4294967297", INT_MIN, INT_MAX, false, 0},  // would wrap to 1 in an int
        {"", 0, 10, false, 0},
        {"-", -10, 10, false, 0},
        {"+1", 0, 10, false, 0},
        {" 1", 0, 10, false, 0},
        {"1 ", 0, 10, false, 0},
        {"0x1", 0, 10, false, 0},
        {"1.0", 0, 10, false, 0},
        {"1e1", 0, 100, false, 0},
    };
    for (const Case& c : cases) {
        // A marker that no row expects as its result, so a write on failure shows up.
        long long v = -12345;
        EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -12345) << "left alone on failure: " << c.text;
    }
    // The unsigned form takes only an upper limit. Its largest value, 2^64 - 1, does not fit in a
    // long long, so the signed form could not return it.
    unsigned long long u = 0;
    EXPECT_TRUE(ParseWholeNumber("18446744073709551615", ULLONG_MAX, u));
    EXPECT_EQ(u, ULLONG_MAX);
    EXPECT_FALSE(ParseWholeNumber("18446744073709551616", ULLONG_MAX, u));
    // A minus sign must fail here: converted to unsigned, -1 would become ULLONG_MAX and pass the
    // limit.
    EXPECT_FALSE(ParseWholeNumber("-1", ULLONG_MAX, u));
    EXPECT_FALSE(ParseWholeNumber("11", 10ull, u));
}

// Rows state only acceptance, not the parsed value. The limits 0.0001 and 1 are themselves
// accepted.
TEST(NumberParsingTest, DecimalsAreFiniteAndInRangeAfterConversion) {
    struct Case {
        const char* text;
        bool ok;
    } floats[] = {
        {"0.0001", true}, {"1", true},       {".5", true},     {"1.", true},
        {"1e-3", true},   {"1E0", true},     {"1e-50", false},  // a float of 0: the clock would
                                                                // stand still
        {"0", false},     {"1.5", false},    {"-0.5", false},  {"nan", false},
        {"inf", false},   {"0x1p-4", false}, {"", false},      {".", false},
        {"1e", false},    {" 0.5", false},   {"0.5s", false},  {"1e400", false},
    };
    for (const auto& c : floats) {
        float v = -1;
        // The lower limit is a float, so "0.0001" has to become the same float to pass, while
        // "1e-50" becomes 0 and falls below it.
        EXPECT_EQ(ParseFloatNumber(c.text, 0.0001f, 1.0f, v), c.ok) << '"' << c.text << '"';
    }
    float big = 0;
    // FLT_MAX is about 3.4e38, so 1e39 has no finite float even with the widest range allowed.
    EXPECT_FALSE(ParseFloatNumber("1e39", -FLT_MAX, FLT_MAX, big)) << "infinite as a float";
    double d = 0;
    // The same text fits a double, which shows the refusal above comes from the target type and
    // not from the spelling.
    EXPECT_TRUE(ParseDoubleNumber("1e39", 0, DBL_MAX, d));
    EXPECT_DOUBLE_EQ(d, 1e39);
    EXPECT_FALSE(ParseDoubleNumber("-1", 0, DBL_MAX, d));
}
