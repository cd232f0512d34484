#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
bool Fail(std::string& error, const char* what, int err = errno) {
    error = std::string(what) + ": " + std::strerror(err);
    return false;
}

class OsFileSystem final : public FileSystem {
  public:
    Kind KindOf(const std::string& path, std::string& error) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return Kind::Missing;
            Fail(error, "stat");
            return Kind::Unreachable;
        }
        if (S_ISREG(st.st_mode)) return Kind::File;
        if (S_ISDIR(st.st_mode)) return Kind::Directory;
        return Kind::Other;
    }

    bool Read(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
              std::string& error) override {
        out.clear();
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Fail(error, "open");
        unsigned char buf[8192];
        bool ok = true;
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = Fail(error, "read");
                break;
            }
            if (n == 0) break;
            if (out.size() + static_cast<size_t>(n) > maxBytes) {
                error = kTooLarge;
                ok = false;
                break;
            }
            out.insert(out.end(), buf, buf + n);
        }
        ::close(fd);
        if (!ok) out.clear();
        return ok;
    }

    bool Create(const std::string& path, Handle& handle, std::string& error) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle >= 0 || Fail(error, "open");
    }

    bool Write(Handle handle, std::span<const unsigned char> bytes, std::string& error) override {
        size_t done = 0;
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
            if (::unlink(from.c_str()) == 0) return true;
            int err = errno;
            ::unlink(to.c_str());
            return Fail(error, "unlink", err);
        }
        if (errno == EEXIST) return Fail(error, "link");
        // Some file systems have no hard links: look first, then rename.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) return Fail(error, "rename", EEXIST);
        return Rename(from, to, error);
    }

    bool FlushFolder(const std::string& dir, std::string& error) override {
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Fail(error, "open folder");
        bool ok = ::fsync(fd) == 0 || Fail(error, "fsync folder");
        ::close(fd);
        return ok;
    }

    bool Remove(const std::string& path, std::string& error) override {
        return ::unlink(path.c_str()) == 0 || Fail(error, "unlink");
    }

    bool MakeFolders(const std::string& dir, std::string& error) override {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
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
