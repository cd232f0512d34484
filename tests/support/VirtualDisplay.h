// A virtual X server (Xvfb) of a test's own: it picks a free display number itself
// (-displayfd), so tests running side by side never collide, and it is stopped with the
// test. Where Xvfb is not installed the test is skipped, or fails where the run says Xvfb
// must be there (CI: JKB_REQUIRE_XVFB, CI, or JKB_WEB_TEST=require).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

class VirtualDisplay {
  public:
    // extraArgs: say {"-extension", "GLX"} for a server without OpenGL.
    explicit VirtualDisplay(const std::vector<std::string>& extraArgs) {
        std::string xvfb = FindXvfb();
        if (xvfb.empty()) {
            error_ = "Xvfb is not installed (JKB_TEST_TOOLS=1 scripts/install-deps)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe for Xvfb";
            return;
        }
        std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(fds[1]), "-screen",
                                         "0", "1280x1024x24", "-nolisten", "tcp"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;  // made before fork: the child only closes, dups and execs
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
            error_ = "Xvfb did not start";
        else
            display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Display() const { return display_; }  // ":N", empty when not running
    const std::string& Error() const { return error_; }

    // Whether this run must have Xvfb rather than skip the tests that need it.
    static bool Required() {
        auto set = [](const char* name) {
            const char* v = std::getenv(name);
            return v && *v && std::string(v) != "0";
        };
        const char* web = std::getenv("JKB_WEB_TEST");
        return set("JKB_REQUIRE_XVFB") || set("CI") || (web && std::string(web) == "require");
    }

  private:
    static std::string FindXvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return "";
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

// In a test: a running virtual display, or the test skipped (or failed, where required).
#define JKB_NEED_DISPLAY(display)                                                 \
    do {                                                                          \
        if ((display).Display().empty()) {                                        \
            if (VirtualDisplay::Required()) FAIL() << (display).Error();          \
            GTEST_SKIP() << (display).Error();                                    \
        }                                                                         \
    } while (0)
