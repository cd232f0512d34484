/*
 * Simulates showing a video as a small state machine: idle, showing, outcome pending. Show and
 * Closed store an outcome in the pending fields rather than calling back directly; EveryFrame
 * delivers it, then counts untilReady_ down until IsReady can be true again. Initialize has to
 * come first, since readiness depends on it.
 */
#include "platform/AdService.h"

#include <algorithm>

// On an unknown word, out keeps its old value.
bool AdService::ParseMode(const std::string& text, Mode& out) {
    if (text.empty())
        out = Mode::Normal;
    else if (text == "ready")
        out = Mode::Ready;
    else if (text == "none")
        out = Mode::None;
    else if (text == "skip")
        out = Mode::Skip;
    else if (text == "fail")
        out = Mode::Fail;
    else
        return false;
    return true;
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    if (!IsSupported() || initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    untilReady_ = ReadyAfter();
}

bool AdService::KnownPlacement(const std::string& placement) const {
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
}

bool AdService::IsReady(const std::string& placement) const {
    return initialized_ && !showing_ && !pending_ && untilReady_ <= 0 && KnownPlacement(placement);
}

void AdService::Show(const std::string& placement, ShowOptions options) {
    if (!IsReady(placement)) {
        // Nothing to show: the caller still hears back, on the next step.
        pending_ = true;
        pendingResult_ = ShowResult::Failed;
        pendingCallback_ = std::move(options.resultCallback);
        return;
    }
    ++showCount_;
    current_ = std::move(options);
    // Fail mode is tested first, so the presenter is not called in it.
    if (mode == Mode::Fail || !presenter || !presenter(placement)) {
        showing_ = true;
        Finish(ShowResult::Failed);
        return;
    }
    showing_ = true;
}

void AdService::Closed(ShowResult result) {
    if (!showing_) return;
    Finish(result);
}

void AdService::Finish(ShowResult result) {
    showing_ = false;
    pending_ = true;
    pendingResult_ = result;
    // The callback has to move out before current_ is cleared on the next line.
    pendingCallback_ = std::move(current_.resultCallback);
    current_ = {};
    untilReady_ = ReadyAfter();
}

void AdService::EveryFrame() {
    if (pending_) {
        // Cleared, and the callback moved out, before the call: the callback may itself call Show,
        // which can set a new pending outcome that must not be wiped.
        pending_ = false;
        auto callback = std::move(pendingCallback_);
        pendingCallback_ = nullptr;
        if (callback) callback(pendingResult_);
        return;  // readiness counts from the frame after the outcome
    }
    if (initialized_ && !showing_ && untilReady_ > 0) untilReady_ -= DeltaTime();
}
