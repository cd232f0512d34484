/*
 * Carries out the storage steps with POSIX calls and turns a failed call into a text and a failure
 * result. Create, Write, Flush, Close and a rename are separate steps around one handle, so a file
 * can be completed under a temporary name before it takes its real one. Read goes through
 * OpenRegular, which checks the opened descriptor rather than the path. The object holds no state:
 * a handle belongs to the caller until Close or ReleaseFolder.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
// The default argument takes errno at the moment of the call. Callers that must run another system
// call first save errno and pass it in. The result is false in every case, so the call can stand
// as the right side of an "or" in a return.
bool Fail(std::string& error, const char* what, int err = errno) {
    error = std::string(what) + ": " + std::strerror(err);
    return false;
}

constexpr const char* kNotRegular = "is not a regular file";

// Must run straight after the stat call, since it reads that call's errno. Missing leaves error
// untouched; only Unreachable fills it.
FileSystem::Kind KindFromStat(int result, const struct stat& st, std::string& error) {
    using Kind = FileSystem::Kind;
    if (result != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Kind::Missing;
        Fail(error, "stat");
        return Kind::Unreachable;
    }
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISDIR(st.st_mode)) return Kind::Directory;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return Kind::Other;
}

class OsFileSystem final : public FileSystem {
  public:
    Kind KindOf(const std::string& path, std::string& error) override {
        struct stat st {};
        int result = ::stat(path.c_str(), &st);
        return KindFromStat(result, st, error);
    }

    Kind EntryKindOf(const std::string& path, std::string& error) override {
        struct stat st {};
        int result = ::lstat(path.c_str(), &st);
        return KindFromStat(result, st, error);
    }

    bool Read(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
              std::string& error) override {
        out.clear();
        int fd = OpenRegular(path, error);
        if (fd < 0) return false;
        unsigned char buf[8192];
        bool ok = true;
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                // A signal arrived before any byte was read; the read is simply repeated.
                if (errno == EINTR) continue;
                ok = Fail(error, "read");
                break;
            }
            if (n == 0) break;
            // Checked before the append, so out never grows past the limit. With maxBytes 10000, a
            // first block of 8192 and a second of 1808 pass, while a second of 1809 fails.
            if (out.size() + static_cast<size_t>(n) > maxBytes) {
                error = kTooLarge;
                ok = false;
                break;
            }
            out.insert(out.end(), buf, buf + n);
        }
        ::close(fd);
        // A caller never sees part of a file.
        if (!ok) out.clear();
        return ok;
    }

    bool Create(const std::string& path, Handle& handle, std::string& error) override {
        // New, never through a link, and never blocking: whatever stood at the name fails
        // the call instead of being truncated or written through.
        handle = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        return handle >= 0 || Fail(error, "open");
    }

    bool Write(Handle handle, std::span<const unsigned char> bytes, std::string& error) override {
        size_t done = 0;
        // One write may take fewer bytes than asked, so the loop goes on from done. An empty span
        // succeeds without a write.
        while (done < bytes.size()) {
            ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return Fail(error, "write");
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool Flush(Handle handle, std::string& error) override {
        return ::fsync(handle) == 0 || Fail(error, "fsync");
    }

    bool Close(Handle handle, std::string& error) override {
        return ::close(handle) == 0 || Fail(error, "close");
    }

    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return ::rename(from.c_str(), to.c_str()) == 0 || Fail(error, "rename");
    }

    bool RenameNoReplace(const std::string& from, const std::string& to,
                         std::string& error) override {
        // A hard link fails when the name is taken, so nothing is ever replaced.
        if (::link(from.c_str(), to.c_str()) == 0) {
            // For a moment both names lead to the same file. If the old name cannot be removed,
            // the new one is taken back, so the move fails as a whole.
            if (::unlink(from.c_str()) == 0) return true;
            // Saved first, because the unlink below may overwrite errno.
            int err = errno;
            ::unlink(to.c_str());
            return Fail(error, "unlink", err);
        }
        // A taken name settles the matter; other link failures go on to the fallback.
        if (errno == EEXIST) return Fail(error, "link");
        // Some file systems have no hard links: look first, then rename.
        struct stat st {};
        // lstat, so that even a link leading nowhere counts as a taken name.
        if (::lstat(to.c_str(), &st) == 0) return Fail(error, "rename", EEXIST);
        return Rename(from, to, error);
    }

    // A file's name is kept in its folder, so a creation or rename reaches the disk with the
    // folder's fsync, not the file's. An empty dir stands for the current folder.
    bool FlushFolder(const std::string& dir, std::string& error) override {
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Fail(error, "open folder");
        bool ok = ::fsync(fd) == 0 || Fail(error, "fsync folder");
        ::close(fd);
        return ok;
    }

    bool Remove(const std::string& path, std::string& error) override {
        if (::unlink(path.c_str()) == 0) return true;
        // Systems refuse to unlink a folder with either of these codes, and EPERM has other causes
        // too, so lstat decides whether it really is a folder.
        if (errno != EISDIR && errno != EPERM) return Fail(error, "unlink");
        int err = errno;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Fail(error, "unlink", err);
        // rmdir refuses a folder that still has entries, so no contents are deleted with it.
        return ::rmdir(path.c_str()) == 0 || Fail(error, "rmdir");
    }

    LockOutcome LockFolder(const std::string& dir, Handle& handle, std::string& error) override {
        handle = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0) {
            Fail(error, "open folder");
            return LockOutcome::Failed;
        }
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
        while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(handle);
            // ReleaseFolder ignores a negative handle, so calling it after a failed lock does
            // nothing.
            handle = -1;
            Fail(error, "flock", err);
            return err == EWOULDBLOCK ? LockOutcome::Taken : LockOutcome::Failed;
        }
        return LockOutcome::Locked;
    }

    void ReleaseFolder(Handle handle) override {
        if (handle >= 0) ::close(handle);  // closing the last handle drops the lock
    }

    bool MakeFolders(const std::string& dir, std::string& error) override {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // ec is tested, not the return value: create_directories also returns false when the
        // folder was already there.
        if (!ec) return true;
        error = "create folder: " + ec.message();
        return false;
    }
};
}  // namespace

FileSystem& FileSystem::Os() {
    static OsFileSystem os;
    return os;
}

int FileSystem::OpenRegular(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "open");
        return -1;
    }
    struct stat st {};
    // Asked of the open descriptor, so the file checked is the file read even if the path changes
    // meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = kNotRegular;
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; readers that wait for data (stdio) want the flag off.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool FileSystem::WriteOutput(const std::string& path, std::span<const unsigned char> bytes,
                             std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "open");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        error = "is neither a regular file nor a device";
        return false;
    }
    // Only a regular file is truncated, and only a regular file is removed after a failure; a
    // device has no length to cut and its name must stay.
    const bool regular = S_ISREG(st.st_mode);
    // Truncated only once it is known to be a file of its own kind.
    bool ok = (!regular || ::ftruncate(fd, 0) == 0) || Fail(error, "truncate");
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing is reported as a full disk; otherwise the loop would never
        // end.
        if (n <= 0)
            ok = Fail(error, "write", n < 0 ? errno : ENOSPC);
        else
            done += static_cast<size_t>(n);
    }
    // The close runs in every case, but its error is reported only when nothing failed earlier, so
    // the first cause is kept.
    if (::close(fd) != 0 && ok) ok = Fail(error, "close");
    if (!ok && regular) ::unlink(path.c_str());  // no picture cut short is left behind
    return ok;
}
