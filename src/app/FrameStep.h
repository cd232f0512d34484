// The app's frame step, one for the window, the headless driver and the web page: it runs
// the scene's frames while the game is in front and stands still while it is hidden,
// minimised or out of focus (a hidden browser tab counts as hidden). Going away pauses the
// sound, lifts every pointer (pressed buttons are cancelled, nothing is clicked) and tells
// the scene at once, so a game page can put up its pause overlay before the next frame
// (from the first frame on: going away before it only waits).
#pragma once

class Platform;
class Scene;

class FrameStep {
  public:
    FrameStep(Platform& platform, Scene& scene) : platform_(platform), scene_(scene) {}

    void SetHidden(bool hidden);
    void SetFocused(bool focused);
    bool Suspended() const { return suspended_; }
    // How many times the game has gone away (a hiding and a return in one batch of events
    // leave Suspended() unchanged but count here).
    int Departures() const { return departures_; }

    // Runs one frame of dt seconds unless the game is away; returns whether it ran.
    bool Run(float dt);

  private:
    void Update();

    Platform& platform_;
    Scene& scene_;
    bool hidden_ = false;
    bool focused_ = true;
    bool suspended_ = false;
    int departures_ = 0;
};
