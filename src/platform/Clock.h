// The local date and time, as the save record stores it.
#pragma once

#include <cstdint>

struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t ticks = 0;  // 100 ns units since 0001-01-01 00:00 local time
};

class Clock {
  public:
    // The current local date and time; a fixed value when one has been set (tests, replays).
    LocalDateTime Now() const;
    void SetFixed(const LocalDateTime& t) {
        fixed_ = t;
        hasFixed_ = true;
    }
    static int64_t ToTicks(int year, int month, int day, int hour, int minute, int second,
                           int64_t subsecondTicks = 0);

  private:
    LocalDateTime fixed_;
    bool hasFixed_ = false;
};
