// A local stand-in for a rewarded-video advertising service. It answers the calls a real
// service takes (supported, initialised, ready for a placement, show with a result
// callback), becomes ready a short while after it is initialised and after each showing,
// and hands the video to a player page of the scene. The outcome is delivered from this
// component's every-frame step, so it always reaches the game on the main loop, once the
// video has closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

class AdService : public Component {
  public:
    enum class ShowResult { Failed, Skipped, Finished };
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };
    // How the stand-in behaves. Normal: supported, ready after readyDelay, the player
    // watches or skips. Ready: a video is always ready at once. None: not supported on this
    // device. Skip: ready at once, every video is skipped after skipAfter. Fail: ready at
    // once, every showing fails.
    enum class Mode { Normal, Ready, None, Skip, Fail };

    Mode mode = Mode::Normal;
    float readyDelay = 1.5f;  // seconds of frame time (Normal mode)
    float skipAfter = 1.0f;   // seconds a video plays before Skip mode skips it
    // Placements this game has set up with the service.
    std::vector<std::string> placements;
    // Opens the video player; returns false when it cannot show (the showing fails). Set by
    // the scene builder.
    std::function<bool(const std::string& placement)> presenter;

    // "" (normal), "ready", "none", "skip" or "fail"; false for anything else.
    static bool ParseMode(const std::string& text, Mode& out);

    // The game's side.
    bool IsSupported() const { return mode != Mode::None; }
    bool IsInitialized() const { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode);
    bool IsReady(const std::string& placement) const;
    // Shows a video; the callback receives the outcome once the video has closed. A placement
    // that is not ready (or a service that is not initialised) fails.
    void Show(const std::string& placement, ShowOptions options);

    // The video player's side: the video ended (Finished) or the player skipped it.
    void Closed(ShowResult result);
    bool IsShowing() const { return showing_; }
    bool SkipsAutomatically() const { return mode == Mode::Skip; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    int ShowCount() const { return showCount_; }

  protected:
    void EveryFrame() override;

  private:
    void Finish(ShowResult result);
    bool KnownPlacement(const std::string& placement) const;
    float ReadyAfter() const { return mode == Mode::Normal ? readyDelay : 0.f; }

    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    float untilReady_ = 0;  // seconds until a video is ready again
    bool showing_ = false;
    ShowOptions current_;
    bool pending_ = false;  // an outcome waits for the next step
    ShowResult pendingResult_ = ShowResult::Failed;
    std::function<void(ShowResult)> pendingCallback_;
    int showCount_ = 0;
};
