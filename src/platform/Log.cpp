#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Log::~Log() { CloseFile(); }

void Log::CloseFile() {
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    fileFailed_ = false;
}

bool Log::OpenFile(const std::string& path, std::string* why) {
    CloseFile();
    // Non-blocking: a pipe without a reader fails here at once instead of hanging the game.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        if (why) *why = "neither a regular file nor a device";
        return false;
    }
    // A file or a terminal never waits long: lines are written as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = fd;
    filePath_ = path;
    return true;
}

void Log::Line(const std::string& text) { Write(false, text); }
void Log::Error(const std::string& text) { Write(true, text); }

bool Log::Contains(const std::string& text) const {
    for (auto& e : entries_)
        if (e.text == text) return true;
    return false;
}

void Log::Write(bool error, const std::string& text) {
    // Keep a bounded history so a long session does not grow without end.
    if (entries_.size() >= 10000) entries_.erase(entries_.begin(), entries_.begin() + 5000);
    entries_.push_back({error, text});
    const char* tag = error ? "error: " : "";
    if (echo_) std::fprintf(stderr, "%s%s\n", tag, text.c_str());
    if (file_ < 0) return;
    // One write per line, so lines of several copies appending to one log never interleave.
    const std::string line = tag + text + "\n";
    ssize_t n;
    do n = ::write(file_, line.data(), line.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(line.size())) return;
    if (!fileFailed_) {
        const char* reason = n < 0 ? std::strerror(errno) : "written in part";
        std::fprintf(stderr, "error: log file %s: a line could not be written (%s)\n",
                     filePath_.c_str(), reason);
        fileFailed_ = true;
    }
}
