#include "platform/ImageLibrary.h"
#include "platform/sdl/RasterCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ContentHash.h"
#include "platform/FileSystem.h"

namespace {
constexpr uint32_t kMagic = 0x52424b4a;  // "JKBR"
constexpr uint32_t kVersion = 2;
// reqW x reqH is the size asked for (part of the entry's name; 0 x 0 for a raster kept by a
// key of its own, a text); w x h the raster's own.
struct Header {
    uint32_t magic, version, reqW, reqH, w, h, format, reserved;
    uint64_t contentHash, pixelHash;
};
// A picture file far larger than any of the game's is not read for the cache.
constexpr size_t kMaxPictureBytes = 8u << 20;

uint64_t PixelHash(SDL_Surface* s) {
    uint64_t hash = ContentHash(nullptr, 0);
    for (int y = 0; y < s->h; ++y)
        hash = ContentHash(static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                           static_cast<size_t>(s->w) * 4, hash);
    return hash;
}

bool ReadExactly(int fd, void* to, size_t n) {
    auto* p = static_cast<unsigned char*>(to);
    while (n > 0) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}
bool WriteExactly(int fd, const void* from, size_t n) {
    const auto* p = static_cast<const unsigned char*>(from);
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// A surface's pixels, as many rows at once as lie side by side in memory (all of them when
// the rows have no padding): a row a call would cost a system call per row.
bool ReadPixels(int fd, SDL_Surface* s) {
    const size_t row = static_cast<size_t>(s->w) * 4;
    if (static_cast<size_t>(s->pitch) == row) return ReadExactly(fd, s->pixels, row * s->h);
    for (int y = 0; y < s->h; ++y)
        if (!ReadExactly(fd, static_cast<Uint8*>(s->pixels) + y * s->pitch, row)) return false;
    return true;
}
bool WritePixels(int fd, SDL_Surface* s) {
    const size_t row = static_cast<size_t>(s->w) * 4;
    if (static_cast<size_t>(s->pitch) == row) return WriteExactly(fd, s->pixels, row * s->h);
    for (int y = 0; y < s->h; ++y)
        if (!WriteExactly(fd, static_cast<const Uint8*>(s->pixels) + y * s->pitch, row))
            return false;
    return true;
}

// Skips count characters of which one passes: true when all did.
bool Skip(const char*& p, size_t count, int (*pass)(int)) {
    for (size_t i = 0; i < count; ++i, ++p)
        if (!pass(static_cast<unsigned char>(*p))) return false;
    return true;
}
bool SkipDigits(const char*& p) {
    const char* start = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return p != start;
}
bool SkipText(const char*& p, const char* text) {
    const size_t n = std::strlen(text);
    if (std::strncmp(p, text, n) != 0) return false;
    p += n;
    return true;
}
}  // namespace

bool RasterCache::IsOwnName(const std::string& name) {
    // HASH16-WxH-FORMAT8.raster, and its temporary file HASH16-WxH-FORMAT8.raster.tmp.PID
    const char* p = name.c_str();
    if (!Skip(p, 16, isxdigit) || !SkipText(p, "-") || !SkipDigits(p) || !SkipText(p, "x") ||
        !SkipDigits(p) || !SkipText(p, "-") || !Skip(p, 8, isxdigit) || !SkipText(p, ".raster"))
        return false;
    if (*p == '\0') return true;
    return SkipText(p, ".tmp.") && SkipDigits(p) && *p == '\0';
}

RasterCache::RasterCache(std::string directory) {
    if (directory.empty()) return;
    std::string ignored;
    FileSystem::Os().MakeFolders(directory, ignored);
    // Not through a link: the folder is the cache's own, not somewhere a link points to.
    folder_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder_ >= 0) RemoveOwnEntriesPastTheLimit();
}

RasterCache::~RasterCache() {
    if (folder_ >= 0) ::close(folder_);
}

RasterCache::RasterCache(RasterCache&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      rasterised_(other.rasterised_),
      writes_(other.writes_) {}

RasterCache& RasterCache::operator=(RasterCache&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        rasterised_ = other.rasterised_;
        writes_ = other.writes_;
    }
    return *this;
}

void RasterCache::RemoveOwnEntriesPastTheLimit() {
    int listing = ::dup(folder_);
    DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!d) {
        if (listing >= 0) ::close(listing);
        return;
    }
    std::vector<std::string> own;
    while (dirent* e = ::readdir(d)) {
        if (!IsOwnName(e->d_name)) continue;
        // The listing tells a file's type on most file systems, which spares a start a look
        // at every entry; where it does not, the entry itself is looked at (not through a link).
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(folder_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular) own.emplace_back(e->d_name);
    }
    ::closedir(d);
    // Sizes come and go (a window resized many times): start the cache afresh.
    if (own.size() > static_cast<size_t>(kMaxEntries))
        for (const std::string& name : own) ::unlinkat(folder_, name.c_str(), 0);
}

std::string RasterCache::EntryName(uint64_t hash, int w, int h, Uint32 format) {
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%08x.raster",
                  static_cast<unsigned long long>(hash), w, h, static_cast<unsigned>(format));
    return name;
}

SDL_Surface* RasterCache::Read(const std::string& entry, uint64_t contentHash, int w, int h,
                               int maxW, int maxH, Uint32 format) const {
    // Without blocking, through no link, and only a regular file holding a raster that fits
    // the size allowed (the rasteriser keeps a picture's shape inside the size asked for), of
    // exactly its length: a damaged entry costs no more than a true one.
    int fd = ::openat(folder_, entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    SDL_Surface* s = nullptr;
    struct stat st {};
    Header head{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadExactly(fd, &head, sizeof head) &&
        head.magic == kMagic && head.version == kVersion && head.reqW == static_cast<uint32_t>(w) &&
        head.reqH == static_cast<uint32_t>(h) && head.format == format &&
        head.contentHash == contentHash && head.w >= 1 && head.h >= 1 &&
        head.w <= static_cast<uint32_t>(maxW) && head.h <= static_cast<uint32_t>(maxH) &&
        static_cast<uint64_t>(st.st_size) == sizeof head + uint64_t{head.w} * head.h * 4)
        s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(head.w), static_cast<int>(head.h),
                                           32, format);
    bool ok = s != nullptr && ReadPixels(fd, s);
    ::close(fd);
    // The pixels as they were written.
    if (s && (!ok || PixelHash(s) != head.pixelHash)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

void RasterCache::Write(const std::string& entry, uint64_t contentHash, int w, int h,
                        SDL_Surface* s, Uint32 format) {
    if (writes_ >= kMaxWritesPerRun) return;
    ++writes_;
    Header head{kMagic,
                kVersion,
                static_cast<uint32_t>(w),
                static_cast<uint32_t>(h),
                static_cast<uint32_t>(s->w),
                static_cast<uint32_t>(s->h),
                format,
                0,
                contentHash,
                PixelHash(s)};
    // Written to a new file of this process's own beside the entry and renamed over it, so a
    // reader never sees half of one. Whatever stood at that name (a link, a pipe, a
    // leftover) is removed, never written through.
    const std::string tmp = entry + ".tmp." + std::to_string(::getpid());
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folder_, tmp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlinkat(folder_, tmp.c_str(), 0) == 0)
        fd = ::openat(folder_, tmp.c_str(), flags, 0644);
    if (fd < 0) return;
    bool ok = WriteExactly(fd, &head, sizeof head) && WritePixels(fd, s);
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::renameat(folder_, tmp.c_str(), folder_, entry.c_str()) != 0)
        ::unlinkat(folder_, tmp.c_str(), 0);
}

SDL_Surface* RasterCache::Load(const std::string& path, int w, int h, Uint32 format) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!FileSystem::Os().Read(path, bytes, kMaxPictureBytes, error)) return nullptr;
    uint64_t hash = ContentHash(bytes.data(), bytes.size());
    std::string entry = Enabled() ? EntryName(hash, w, h, format) : std::string();
    if (Enabled())
        if (SDL_Surface* cached = Read(entry, hash, w, h, w, h, format)) return cached;
    const ImageCalls* img = ImageLibrary(error);
    SDL_RWops* rw = img ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    if (!rw) return nullptr;
    SDL_Surface* raw = img->LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    ++rasterised_;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    if (s && Enabled() && s->format->BytesPerPixel == 4) Write(entry, hash, w, h, s, format);
    return s;
}

SDL_Surface* RasterCache::LoadKept(uint64_t key, int maxW, int maxH, Uint32 format) const {
    if (!Enabled()) return nullptr;
    return Read(EntryName(key, 0, 0, format), key, 0, 0, maxW, maxH, format);
}

void RasterCache::Keep(uint64_t key, SDL_Surface* surface) {
    if (Enabled() && surface->format->BytesPerPixel == 4)
        Write(EntryName(key, 0, 0, surface->format->format), key, 0, 0, surface,
              surface->format->format);
}
