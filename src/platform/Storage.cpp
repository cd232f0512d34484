#include "platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Persist.h"

namespace {
std::string ErrnoText(const char* what) {
    std::string s(what);
    s.append(": ").append(std::strerror(errno));
    return s;
}
}  // namespace

Storage::Storage(std::string dataDirectory) : dir_(std::move(dataDirectory)) {
    if (dir_.empty()) {
        if (char* pref = SDL_GetPrefPath("PLW", "JanKenBeat")) {
            dir_ = pref;
            SDL_free(pref);
        } else {
            dir_ = ".";
        }
    }
    MakeDirectories(dir_);
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::string Storage::PathFor(const std::string& fileName) const { return dir_ + "/" + fileName; }

bool Storage::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Storage::ReadAll(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buf[8192];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n == 0) {
            ok = !std::ferror(f);
            break;
        }
        if (out.size() + n > maxBytes) {
            ok = false;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

static bool WriteFd(int fd, const std::vector<unsigned char>& bytes, std::string* error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = ErrnoText("write");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Storage::WriteAll(const std::string& path, const std::vector<unsigned char>& bytes,
                       std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = ErrnoText("open");
        return false;
    }
    bool ok = WriteFd(fd, bytes, error);
    if (::close(fd) != 0 && ok) {
        if (error) *error = ErrnoText("close");
        ok = false;
    }
    PersistDataDirectory();
    return ok;
}

bool Storage::WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* error) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = ErrnoText("open");
        return false;
    }
    bool ok = WriteFd(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        if (error) *error = ErrnoText("fsync");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        if (error) *error = ErrnoText("close");
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = ErrnoText("rename");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    PersistDataDirectory();
    return true;
}

bool Storage::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (error) *error = ErrnoText("rename");
        return false;
    }
    PersistDataDirectory();
    return true;
}

bool Storage::Remove(const std::string& path) {
    bool removed = ::unlink(path.c_str()) == 0;
    if (removed) PersistDataDirectory();
    return removed;
}

bool Storage::MakeDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
}
