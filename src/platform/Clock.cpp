/*
 * Supplies the local date and time with a tick count in units of 100 nanoseconds from the start of
 * year 1. A fixed time, when set, is returned unchanged.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace {
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Days since 1970-01-01 of a proleptic Gregorian date.
    y -= m <= 2;
    // Years start in March here, putting the leap day last. Subtracting 399 rounds negative years
    // down: -1 falls in era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 sum to 719468,
    // giving 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t Clock::ToTicks(int year, int month, int day, int hour, int minute, int second,
                       int64_t sub) {
    const int64_t epochDays = DaysFromCivil(1, 1, 1);
    int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - epochDays;
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return secs * 10000000 + sub;
}

LocalDateTime Clock::Now() const {
    if (hasFixed_) return fixed_;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
    int64_t sub = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
    // to_time_t may round up, which would make the remainder negative.
    if (sub < 0) sub = 0;
    LocalDateTime r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    r.second = local.tm_sec;
    // Built from local fields, so ticks jump when the local clock shifts.
    r.ticks = ToTicks(r.year, r.month, r.day, r.hour, r.minute, r.second, sub);
    return r;
}
