// Files in the persistent data directory: what is at a path, whole-file reads, and an atomic
// replace (temporary file, flushed to disk, renamed over the old one, folder flushed) for
// records that must never tear. Every step goes through a FileSystem.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

class Storage {
  public:
    // An empty directory means the user's preference directory chosen by SDL. Files go
    // through the operating system unless another file system is given (it must outlive us).
    explicit Storage(std::string dataDirectory = "", FileSystem* files = nullptr);

    const std::string& DataDirectory() const { return dir_; }
    std::string PathFor(const std::string& fileName) const;
    FileSystem& Files() const { return *files_; }

    FileSystem::Kind KindOf(const std::string& path, std::string* error = nullptr) const;
    bool Exists(const std::string& path) const;  // a regular file
    // Reads a whole file; false (and out left empty) when it cannot be read or exceeds maxBytes.
    bool ReadAll(const std::string& path, std::vector<unsigned char>& out,
                 size_t maxBytes = 64u << 20, std::string* error = nullptr) const;
    // Writes to "path.tmp" in the same directory, flushes it to disk, renames it over path
    // and flushes the folder, so a crash leaves either the old file or the new one. A failure
    // before the rename removes the temporary file and leaves the old file as it was; once
    // the new file is in place, a folder that cannot be flushed is not a failure.
    bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                     std::string* error = nullptr) const;
    // Moves from to to only when nothing is at to (both in one directory).
    bool MoveAside(const std::string& from, const std::string& to,
                   std::string* error = nullptr) const;
    bool Remove(const std::string& path, std::string* error = nullptr) const;
    bool MakeDirectories(const std::string& dir, std::string* error = nullptr) const;

  private:
    std::string dir_;
    FileSystem* files_;
};
