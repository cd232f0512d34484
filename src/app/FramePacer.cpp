#include "app/FramePacer.h"

#include <algorithm>

namespace app {

namespace {
std::chrono::duration<double> PeriodOf(double rate) {
    return std::chrono::duration<double>(1.0 / std::max(1.0, rate));
}
}  // namespace

FramePacer::FramePacer(double rate, bool vsyncClaimed)
    : period_(PeriodOf(rate)), vsync_(vsyncClaimed) {}

std::optional<FramePacer::Clock::time_point> FramePacer::AfterPresent(Clock::time_point now) {
    if (vsync_) {
        if (!windowStart_) {
            windowStart_ = now;
            windowFrames_ = 0;
            return std::nullopt;
        }
        if (++windowFrames_ < kWindowFrames) return std::nullopt;
        std::chrono::duration<double> took = now - *windowStart_;
        windowStart_ = now;
        windowFrames_ = 0;
        if (took.count() >= kFastShare * kWindowFrames * period_.count()) return std::nullopt;
        vsync_ = false;  // presented faster than the display shows them: pace from here on
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(period_);
    // Slots follow one another at the display's rate, so a late wake-up is made up by the
    // next frame and the average rate stays the display's. A frame that ran past its slot
    // by a whole period starts afresh rather than hurrying to catch up.
    if (!next_ || now - *next_ > period)
        next_ = now + period;
    else
        next_ = *next_ + period;
    return next_;
}

void FramePacer::SetRate(double rate) {
    auto period = PeriodOf(rate);
    if (period == period_) return;
    period_ = period;
    Restart();
}

void FramePacer::Restart() {
    next_.reset();
    windowStart_.reset();
    windowFrames_ = 0;
}

}  // namespace app
