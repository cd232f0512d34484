// Opens web addresses in the user's browser. Only http and https addresses are opened;
// with opening turned off (headless runs, tests) the address is only recorded. In a web
// page it also speaks for the page: keeping the screen on, and leaving the page.
#pragma once

#include <string>
#include <vector>

class Log;

class Browser {
  public:
    explicit Browser(Log& log, bool reallyOpen) : log_(&log), reallyOpen_(reallyOpen) {}
    // False when the address is not a web address or the system refused it.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }
    static bool IsWebAddress(const std::string& url);

    // Whether the game may ask to be left (a phone's back key at the main menu): a web page
    // goes back in the browser's history; a desktop window has no such convention.
#ifdef __EMSCRIPTEN__
    bool canLeave = true;
#else
    bool canLeave = false;
#endif
    // Asks to leave the game; false (and nothing done) where it cannot be left.
    bool Leave();
    int LeaveRequests() const { return leaveRequests_; }

    // Keeps the screen from dimming while on (a game in play); only a web page acts on it
    // (a desktop window already holds the screen saver off). Tells the page on a change only.
    void KeepScreenOn(bool on);
    bool ScreenKeptOn() const { return screenOn_; }

  private:
    Log* log_;
    bool reallyOpen_;
    std::vector<std::string> opened_;
    int leaveRequests_ = 0;
    bool screenOn_ = false;
};
