// The file operations the storage layer is built on, one call per step, each reporting its
// own failure. The operating system's one is the game's; tests put one in its place that
// records the calls or fails a chosen step, which works the same when they run as root.
//
// Every file is opened so that it cannot block (a named pipe or a device at a file's name
// would otherwise hang the game): non-blocking, then looked at through the open handle, and
// anything but a regular file is refused.
#pragma once

#include <span>
#include <string>
#include <vector>

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Unreachable: the path could not be looked at (a folder on the way denies it, an I/O
    // error); Missing also covers a path through a regular file. Link is a symbolic link
    // (only EntryKindOf, which does not follow links, reports it).
    enum class Kind { Missing, File, Directory, Link, Other, Unreachable };
    using Handle = int;

    // On failure every operation returns false and sets error to "what: why".
    // What the path leads to, following links.
    virtual Kind KindOf(const std::string& path, std::string& error) = 0;
    // What stands at the path itself, a link not followed.
    virtual Kind EntryKindOf(const std::string& path, std::string& error) = 0;
    // The whole file; fails when it cannot be read, is not a regular file, or with error
    // kTooLarge when it holds more than maxBytes.
    static constexpr const char* kTooLarge = "read: larger than allowed";
    virtual bool Read(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
                      std::string& error) = 0;
    // Creates a new file for writing; fails when anything already stands at the path (a
    // link is neither followed nor replaced).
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
    // Removes the name (a link itself, never its target; an empty folder too).
    virtual bool Remove(const std::string& path, std::string& error) = 0;
    virtual bool MakeFolders(const std::string& dir, std::string& error) = 0;

    // Takes the advisory lock on a folder, held until ReleaseFolder: one running copy of the
    // game at a time may write there. Taken is the lock already held by another process
    // (or another handle); Failed is the folder that cannot be opened or locked at all.
    enum class LockOutcome { Locked, Taken, Failed };
    virtual LockOutcome LockFolder(const std::string& dir, Handle& handle, std::string& error) = 0;
    virtual void ReleaseFolder(Handle handle) = 0;

    // The operating system's files.
    static FileSystem& Os();

    // Opens a regular file for reading so that nothing can block: a handle with blocking
    // reads again once it is known to be a regular file; -1 with "open: why" or
    // "is not a regular file" in error. The caller closes it.
    static int OpenRegular(const std::string& path, std::string& error);
    // Writes a whole output file (a screenshot, a dump): created or truncated, opened so it
    // cannot block; a regular file or a character device (/dev/null, a terminal) is taken,
    // anything else refused. A failed write removes what it left of a regular file.
    static bool WriteOutput(const std::string& path, std::span<const unsigned char> bytes,
                            std::string& error);
};
