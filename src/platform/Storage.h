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
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::string& DataDirectory() const { return dir_; }
    std::string PathFor(const std::string& fileName) const;
    FileSystem& Files() const { return *files_; }

    // One running copy of the game owns the data directory and is the only one that writes
    // there: Claim takes the folder's advisory lock for the storage's lifetime. False when
    // another copy holds it (or NotOwned was called), with the reason in why; the caller
    // then reads, plays on in memory and writes nothing. A folder that cannot be locked at
    // all (no lock support, or no folder: its writes fail with their own reason) counts as
    // owned, with what went wrong in why.
    bool Claim(std::string* why = nullptr);
    // False once Claim found the folder held elsewhere or NotOwned was called: then nothing
    // is written, moved or removed here. A storage never claimed writes (tests, tools).
    bool MayWrite() const { return notOwned_.empty(); }
    // The one entry point for a save that another copy is known to hold (a browser's other
    // tab): this storage reads the folder and never writes it. reason says who holds it.
    void NotOwned(std::string reason);

    FileSystem::Kind KindOf(const std::string& path, std::string* error = nullptr) const;
    // What stands at the path, a link not followed.
    FileSystem::Kind EntryKindOf(const std::string& path, std::string* error = nullptr) const;
    bool Exists(const std::string& path) const;  // a regular file
    // Reads a whole file; false (and out left empty) when it cannot be read or exceeds maxBytes.
    bool ReadAll(const std::string& path, std::vector<unsigned char>& out,
                 size_t maxBytes = 64u << 20, std::string* error = nullptr) const;
    // Writes to a new "path.tmp" in the same directory, flushes it to disk, renames it over
    // path and flushes the folder, so a crash leaves either the old file or the new one.
    // Whatever stands at the temporary name (a left-over file, a link, a pipe) is removed
    // first, never written through; a folder there that cannot be removed is stepped past
    // to "path.tmp.2" and on. A failure before the rename removes the temporary file and
    // leaves the old file as it was; once the new file is in place, a folder that cannot be
    // flushed is not a failure.
    bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                     std::string* error = nullptr) const;
    // Moves from to to only when nothing is at to (both in one directory).
    bool MoveAside(const std::string& from, const std::string& to,
                   std::string* error = nullptr) const;
    bool Remove(const std::string& path, std::string* error = nullptr) const;
    bool MakeDirectories(const std::string& dir, std::string* error = nullptr) const;

    // The temporary names WriteAtomic may use for path, in the order it tries them.
    static constexpr int kTemporaryNames = 8;
    static std::string TemporaryName(const std::string& path, int n);

  private:
    std::string dir_;
    FileSystem* files_;
    FileSystem::Handle lock_ = -1;
    bool owned_ = false;    // the lock is held (or cannot exist here)
    std::string notOwned_;  // why this copy may not write, once it is known not to own
};
