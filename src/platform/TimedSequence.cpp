#include "platform/TimedSequence.h"

TimedSequence& TimedSequence::Wait(float seconds) {
    items_.push_back({seconds, nullptr});
    return *this;
}

TimedSequence& TimedSequence::Then(std::function<void()> step) {
    items_.push_back({0, [s = std::move(step)] {
                          s();
                          return true;
                      }});
    return *this;
}

TimedSequence& TimedSequence::ThenIf(std::function<bool()> step) {
    items_.push_back({0, std::move(step)});
    return *this;
}

bool TimedSequence::Resume(float dt) {
    // A wait counts the frame times of the frames after the one it began in, so a 1 s wait
    // runs its next step on the first frame where at least 1 s has passed; the excess is
    // not carried into the next wait.
    if (!firstResume_) waited_ += dt;
    firstResume_ = false;
    while (next_ < items_.size()) {
        Item& item = items_[next_];
        if (!item.step) {
            if (waited_ < item.wait) return true;
            waited_ = 0;
            ++next_;
            continue;
        }
        ++next_;
        if (!item.step()) {
            next_ = items_.size();
            return false;
        }
    }
    return false;
}
