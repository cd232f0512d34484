// Opens web addresses in the user's browser. Only http and https addresses are opened;
// with opening turned off (headless runs, tests) the address is only recorded.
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

  private:
    Log* log_;
    bool reallyOpen_;
    std::vector<std::string> opened_;
};
