// The window loop's pacing, driven by made-up present times.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

using app::FramePacer;
using namespace std::chrono;

namespace {
constexpr auto kPeriod = duration_cast<FramePacer::Clock::duration>(duration<double>(1.0 / 60));
const FramePacer::Clock::time_point kStart{seconds(100)};

// Presents `frames` frames `spacing` apart; how many of them got a slot to sleep until.
int SlotsGiven(FramePacer& pacer, FramePacer::Clock::duration spacing, int frames,
               FramePacer::Clock::time_point& t) {
    int slots = 0;
    for (int i = 0; i < frames; ++i, t += spacing)
        if (pacer.AfterPresent(t)) ++slots;
    return slots;
}
}  // namespace

TEST(FramePacerTest, VsyncIsBelievedOnlyWhileFramesComeAtTheDisplaysRate) {
    struct Case {
        const char* what;
        FramePacer::Clock::duration spacing;
        bool pacedAfter;
    } cases[] = {
        {"presents a display period apart: vsync holds", kPeriod, false},
        {"slower frames (30 a second) do not count against vsync", 2 * kPeriod, false},
        {"a little early now and then is the clock's jitter", kPeriod * 9 / 10, false},
        {"a present every millisecond: vsync does not hold", milliseconds(1), true},
        {"twice the display's rate: vsync does not hold", kPeriod / 2, true},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60, true);
        auto t = kStart;
        SlotsGiven(pacer, c.spacing, 4 * FramePacer::kWindowFrames, t);
        EXPECT_EQ(pacer.PacedByClock(), c.pacedAfter) << c.what;
        // Once found false, every later frame is paced, whatever its spacing.
        if (c.pacedAfter) {
            EXPECT_EQ(SlotsGiven(pacer, kPeriod, 10, t), 10) << c.what;
        }
    }
}

TEST(FramePacerTest, TheFirstFastWindowEndsTheTrust) {
    FramePacer pacer(60, true);
    auto t = kStart;
    // The window's first present starts it; the window closes kWindowFrames presents later.
    EXPECT_EQ(SlotsGiven(pacer, milliseconds(1), FramePacer::kWindowFrames, t), 0);
    EXPECT_TRUE(pacer.AfterPresent(t).has_value());
}

TEST(FramePacerTest, ClockSlotsFollowTheDisplaysPeriod) {
    FramePacer pacer(60, false);
    ASSERT_TRUE(pacer.PacedByClock());
    EXPECT_NEAR(pacer.Rate(), 60, 1e-9);
    auto first = pacer.AfterPresent(kStart);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, kStart + kPeriod);
    // Woken a little late: the next slot still follows the last one, so the rate holds.
    auto second = pacer.AfterPresent(*first + milliseconds(2));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first + kPeriod);
    // A frame that ran a whole period past its slot starts afresh instead of hurrying.
    auto late = *second + kPeriod + milliseconds(5);
    auto third = pacer.AfterPresent(late);
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, late + kPeriod);
}

TEST(FramePacerTest, RestartAfterTimeAwayStartsAFreshSlot) {
    FramePacer pacer(60, false);
    pacer.AfterPresent(kStart);
    pacer.AfterPresent(kStart + kPeriod);
    pacer.Restart();
    // Back a little under a period after the last slot: without the restart it would be
    // given the slot after that one, as if no time had passed.
    auto back = kStart + 2 * kPeriod + milliseconds(10);
    EXPECT_EQ(*pacer.AfterPresent(back), back + kPeriod);
}

TEST(FramePacerTest, ARateOfZeroOrLessIsTakenAsOneFrameASecond) {
    FramePacer pacer(0, false);
    EXPECT_EQ(*pacer.AfterPresent(kStart), kStart + seconds(1));
}

TEST(FramePacerTest, ANewRateTakesOverFromTheNextFrame) {
    FramePacer pacer(60, false);
    auto first = *pacer.AfterPresent(kStart);
    // The window went to a display at 120 frames a second: the next slot is a fresh one, half
    // the old period after the present, not the old display's slot.
    pacer.SetRate(120);
    EXPECT_NEAR(pacer.Rate(), 120, 1e-9);
    auto now = first + milliseconds(1);
    auto next = *pacer.AfterPresent(now);
    EXPECT_EQ(next, now + kPeriod / 2);
    EXPECT_EQ(*pacer.AfterPresent(next), next + kPeriod / 2);
    // The same rate told again (a display event that changed nothing) keeps the slots going.
    pacer.SetRate(120);
    auto late = next + kPeriod / 2 + milliseconds(2);
    EXPECT_EQ(*pacer.AfterPresent(late), next + kPeriod);
}

TEST(FramePacerTest, VsyncIsMeasuredAgainstTheNewDisplaysRate) {
    FramePacer pacer(30, true);
    auto t = kStart;
    // Presents 60 a second on a 30 frames a second display: vsync does not hold there...
    // unless the window has gone to a 60 frames a second display, where it does.
    pacer.SetRate(60);
    EXPECT_EQ(SlotsGiven(pacer, kPeriod, 4 * FramePacer::kWindowFrames, t), 0);
    EXPECT_FALSE(pacer.PacedByClock());
    // Back on the slower display, the same presents come faster than it shows them.
    pacer.SetRate(30);
    SlotsGiven(pacer, kPeriod, 2 * FramePacer::kWindowFrames, t);
    EXPECT_TRUE(pacer.PacedByClock());
}
