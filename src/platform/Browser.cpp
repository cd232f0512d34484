/*
 * Checks and records each request first, and passes it to the system or page only when reallyOpen_
 * is set, so a headless run keeps the same records. In a web build, leaving and keeping the screen
 * on go through Module hooks that the page may omit.
 */
#include "platform/Browser.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Log.h"

bool Browser::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    // Unsigned, so UTF-8 bytes above 0x7f do not turn negative and fail the test below.
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;  // no spaces or control characters
    return url.find("://") + 3 < url.size();
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_->Error("Browser: not a web address: " + url);
        return false;
    }
    // Recorded before the attempt, so Opened() also lists addresses the system refused.
    opened_.push_back(url);
    if (!reallyOpen_) return true;
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_->Error(std::string("Browser: could not open ") + url + ": " + SDL_GetError());
        return false;
    }
#endif
    return true;
}

bool Browser::Leave() {
    if (!canLeave) return false;
    ++leaveRequests_;
#ifdef __EMSCRIPTEN__
    if (reallyOpen_) EM_ASM({
            if (Module.jkbLeave) Module.jkbLeave();
        });
#endif
    return true;
}

void Browser::KeepScreenOn(bool on) {
    if (on == screenOn_) return;
    screenOn_ = on;
#ifdef __EMSCRIPTEN__
    if (reallyOpen_) EM_ASM({
            if (Module.jkbKeepAwake) Module.jkbKeepAwake($0 != 0);
        }, on ? 1 : 0);
#endif
}
