// A timed sequence: steps separated by waits in seconds of frame time. Owned by a
// component (see Component::StartSequence) and ended when that component is deactivated.
#pragma once

#include <functional>
#include <vector>

class TimedSequence {
  public:
    // Waits the given seconds of frame time before the next step.
    TimedSequence& Wait(float seconds);
    // Runs a step; a step that returns false ends the sequence.
    TimedSequence& Then(std::function<void()> step);
    TimedSequence& ThenIf(std::function<bool()> step);

    // Called once per frame by the scene; returns false once the sequence has ended.
    bool Resume(float deltaTime);
    bool Finished() const { return next_ >= items_.size(); }

  private:
    struct Item {
        float wait = 0;
        std::function<bool()> step;
    };
    std::vector<Item> items_;
    size_t next_ = 0;
    float waited_ = 0;
    bool firstResume_ = true;
};
