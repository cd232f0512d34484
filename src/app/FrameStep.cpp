#include "app/FrameStep.h"

#include "platform/Platform.h"
#include "platform/Scene.h"

void FrameStep::SetHidden(bool hidden) {
    hidden_ = hidden;
    Update();
}

void FrameStep::SetFocused(bool focused) {
    focused_ = focused;
    Update();
}

void FrameStep::Update() {
    bool away = hidden_ || !focused_;
    if (away == suspended_) return;
    suspended_ = away;
    platform_.audio.SetPaused(away);
    if (!away) return;
    ++departures_;
    // Before the first frame nothing was shown, so nothing is paused: a browser page hides
    // and shows its canvas as the game's window is made, and a game opened straight from the
    // address would otherwise start under its pause overlay.
    if (scene_.FrameCount() == 0) return;
    platform_.input.QueueReleaseAll();
    scene_.NotifyAppSuspended();
}

bool FrameStep::Run(float dt) {
    if (suspended_) return false;
    scene_.Frame(dt);
    return true;
}
