// Files in the persistent data directory: existence, whole-file reads and writes, and an
// atomic replace (temporary file, flush to disk, rename) for records that must never tear.
#pragma once

#include <string>
#include <vector>

class Storage {
  public:
    // An empty directory means the user's preference directory chosen by SDL.
    explicit Storage(std::string dataDirectory = "");

    const std::string& DataDirectory() const { return dir_; }
    std::string PathFor(const std::string& fileName) const;

    static bool Exists(const std::string& path);
    // Reads a whole file; false (and out left empty) when it cannot be read or exceeds maxBytes.
    static bool ReadAll(const std::string& path, std::vector<unsigned char>& out,
                        size_t maxBytes = 64u << 20);
    // Writes a whole file in place (creating or truncating it).
    static bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string* error = nullptr);
    // Writes to "path.tmp" in the same directory, syncs it and renames it over path, so a
    // crash leaves either the old file or the new one.
    static bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                            std::string* error = nullptr);
    // Replaces destination by source (both in one directory).
    static bool Rename(const std::string& from, const std::string& to,
                       std::string* error = nullptr);
    static bool Remove(const std::string& path);
    static bool MakeDirectories(const std::string& dir);

  private:
    std::string dir_;
};
