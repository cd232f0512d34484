// The small helpers game code leans on: interpolation, random ranges and number formatting.
#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Math.h"
#include "platform/Random.h"

TEST(MathTest, InterpolationClampsAndLandsExactly) {
    EXPECT_EQ(Lerp(2.f, 4.f, -1.f), 2.f);
    EXPECT_EQ(Lerp(2.f, 4.f, 0.5f), 3.f);
    EXPECT_EQ(Lerp(2.f, 4.f, 7.f), 4.f);
    // EXPECT_EQ compares floats with no tolerance, so t = 1 has to give the end value itself, not
    // a neighbour left by rounding.
    EXPECT_EQ(Lerp(0.3f, 0.4f, 1.f), 0.4f);
    EXPECT_EQ(Lerp(Colour(0, 0, 0, 0), Colour(1, 1, 1, 1), 2.f), Colour(1, 1, 1, 1));
    // Equal ends leave a range of zero, which would be a division by zero; the rule here is 0,
    // even though 5 lies past both ends.
    EXPECT_EQ(InverseLerp(1.f, 1.f, 5.f), 0.f) << "equal ends";
    EXPECT_EQ(InverseLerp(1.f, 3.f, 2.f), 0.5f);
    EXPECT_EQ(InverseLerp(1.f, 3.f, 9.f), 1.f);
    // Both differences are negative, so the signs cancel: (2.5 - 3) / (1 - 3) = 0.25.
    EXPECT_EQ(InverseLerp(3.f, 1.f, 2.5f), 0.25f) << "reversed ends";
    EXPECT_EQ(Clamp01(-0.1f), 0.f);
    EXPECT_EQ(Clamp01(1.1f), 1.f);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    Vec2 p = MoveTowards(Vec2{0, 0}, Vec2{0, 10}, 3);
    EXPECT_EQ(p, Vec2(0, 3));
    EXPECT_EQ(MoveTowards(Vec2{0, 9}, Vec2{0, 10}, 3), Vec2(0, 10));
    // No distance and no step: scaling a direction by its length would be 0 / 0 here, so the point
    // must come back unchanged.
    EXPECT_EQ(MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0), Vec3(1, 1, 1));
    EXPECT_EQ(MoveTowards(5.f, 0.f, 2.f), 3.f);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The set drops repeats, so equality proves that each of 1, 2 and 3 came up at least once,
    // besides the bounds checked in the loop.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its lower bound";
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "seeded";
    for (int i = 0; i < 1000; ++i) {
        // The float overload is looser than the integer one: its upper bound may be returned,
        // hence ASSERT_LE.
        float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
}

TEST(FormatTest, N0UsesTheCulturesGrouping) {
    // The culture is shared state that outlives this test, so it is saved here and put back below.
    // The checks between are EXPECTs, which carry on after a failure, so the restore is still
    // reached.
    NumberCulture saved = CurrentNumberCulture();
    SetNumberCulture({",", 3});
    EXPECT_EQ(FormatN0(0), "0");
    EXPECT_EQ(FormatN0(999), "999");
    EXPECT_EQ(FormatN0(12345), "12,345");
    EXPECT_EQ(FormatN0(1234567), "1,234,567");
    EXPECT_EQ(FormatN0(-1234), "-1,234");
    SetNumberCulture({".", 3});
    EXPECT_EQ(FormatN0(12345), "12.345");
    SetNumberCulture({"", 3});
    EXPECT_EQ(FormatN0(12345), "12345");
    SetNumberCulture(saved);
    // The separator and group size are passed in, so this does not depend on the culture just
    // restored. The value is the lowest 32-bit int, whose positive counterpart does not fit in 32
    // bits.
    EXPECT_EQ(FormatGrouped(-2147483648LL, ",", 3), "-2,147,483,648");
    // 12.25 is exact in binary and so a true tie: it must round away from zero, where
    // round-half-to-even would give 12.2.
    EXPECT_EQ(FormatF1(12.25f), "12.3");
    // What rounds to zero must also lose its minus sign; printf would give -0.0.
    EXPECT_EQ(FormatF1(-0.04f), "0.0");
}

TEST(ClockTest, TicksCountFromYearOne) {
    EXPECT_EQ(Clock::ToTicks(1, 1, 1, 0, 0, 0), 0);
    // 2000-01-01 is 730119 days after 0001-01-01.
    EXPECT_EQ(Clock::ToTicks(2000, 1, 1, 0, 0, 0), 730119LL * 86400 * 10000000);
    LocalDateTime now = Clock().Now();
    EXPECT_GE(now.year, 2024);
    // Ticks are 10,000,000 to the second. Both values come from the one reading, so the check
    // cannot fail because a second passed in between.
    EXPECT_EQ(now.ticks / 10000000 % 60, now.second);
}
