// The diagnostic log: plain and error lines to standard error and, when set, to a file.
// Tests can read back what was written.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class Log {
  public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Opens (appending) a file that receives every line too; false, with the reason in why,
    // when it cannot be opened. It is opened so that it cannot block: a regular file or a
    // character device (a terminal, /dev/null) is taken, a pipe, socket or folder refused.
    // The first line that cannot be written to it says so once on standard error.
    bool OpenFile(const std::string& path, std::string* why = nullptr);
    void SetEcho(bool toStandardError) { echo_ = toStandardError; }

    void Line(const std::string& text);
    void Error(const std::string& text);

    struct Entry {
        bool error;
        std::string text;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(const std::string& text) const;  // any line equal to text
    void Clear() { entries_.clear(); }

  private:
    void Write(bool error, const std::string& text);
    void CloseFile();
    int file_ = -1;
    std::string filePath_;
    bool fileFailed_ = false;  // a line could not be written to it, and that was said
    bool echo_ = true;
    std::vector<Entry> entries_;
};
