#include "platform/Log.h"

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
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
    if (file_) {
        std::fprintf(file_, "%s%s\n", tag, text.c_str());
        std::fflush(file_);
    }
}
