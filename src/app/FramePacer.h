// Paces the window loop at the display's rate. A renderer that says it waits for the
// display's vertical blank is believed only while frames come no faster than the display
// shows them: SDL's software renderer always says so, and a driver may ignore the request.
// Until vsync is known to hold, every frame is held back to its slot by the clock.
#pragma once

#include <chrono>
#include <optional>

namespace app {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Frames of a measuring window: the presents of one window taking less than
    // kFastShare of the display's time for them mean vsync does not hold.
    static constexpr int kWindowFrames = 30;
    static constexpr double kFastShare = 0.8;

    // rate: the display's frames per second (at least 1). vsyncClaimed: the renderer asked
    // for vsync and is one that honours the request when the driver does.
    FramePacer(double rate, bool vsyncClaimed);

    // Called once a frame has been presented at `now`; the moment to sleep until before the
    // next frame, or nullopt when the present itself waits for the display.
    std::optional<Clock::time_point> AfterPresent(Clock::time_point now);

    // The loop stood still (the game was away): the next frame starts a fresh slot and a
    // fresh measuring window.
    void Restart();

    // The window's display now shows `rate` frames per second (at least 1): the next frame
    // starts a fresh slot at the new period and, while vsync is believed, a fresh measuring
    // window against it. The same rate again changes nothing.
    void SetRate(double rate);

    bool PacedByClock() const { return !vsync_; }
    double Rate() const { return 1.0 / period_.count(); }

  private:
    std::chrono::duration<double> period_;
    bool vsync_;
    std::optional<Clock::time_point> next_;         // the next frame's slot (clock pacing)
    std::optional<Clock::time_point> windowStart_;  // the first present of the window
    int windowFrames_ = 0;
};

}  // namespace app
