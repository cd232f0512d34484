// The file operations the storage layer is built on, one call per step, each reporting its
// own failure. The operating system's one is the game's; tests put one in its place that
// records the calls or fails a chosen step, which works the same when they run as root.
#pragma once

#include <span>
#include <string>
#include <vector>

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Unreachable: the path could not be looked at (a folder on the way denies it, an I/O
    // error); Missing also covers a path through a regular file.
    enum class Kind { Missing, File, Directory, Other, Unreachable };
    using Handle = int;

    // On failure every operation returns false and sets error to "what: why".
    virtual Kind KindOf(const std::string& path, std::string& error) = 0;
    // The whole file; fails when it cannot be read, or with error kTooLarge when it holds
    // more than maxBytes.
    static constexpr const char* kTooLarge = "read: larger than allowed";
    virtual bool Read(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
                      std::string& error) = 0;
    // Creates or truncates a file for writing.
    virtual bool Create(const std::string& path, Handle& handle, std::string& error) = 0;
    virtual bool Write(Handle handle, std::span<const unsigned char> bytes, std::string& error) = 0;
    virtual bool Flush(Handle handle, std::string& error) = 0;  // to the disk
    virtual bool Close(Handle handle, std::string& error) = 0;
    // Replaces `to` by `from` (one folder).
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Moves `from` to `to` only when nothing is there yet (fails when something is).
    virtual bool RenameNoReplace(const std::string& from, const std::string& to,
                                 std::string& error) = 0;
    virtual bool FlushFolder(const std::string& dir, std::string& error) = 0;
    virtual bool Remove(const std::string& path, std::string& error) = 0;
    virtual bool MakeFolders(const std::string& dir, std::string& error) = 0;

    // The operating system's files.
    static FileSystem& Os();
};
