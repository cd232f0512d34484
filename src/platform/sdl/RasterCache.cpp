#include "platform/sdl/RasterCache.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
constexpr uint32_t kMagic = 0x52424b4a;  // "JKBR"
constexpr uint32_t kVersion = 1;
// reqW x reqH is the size asked for (part of the entry's name); w x h the raster's own.
struct Header {
    uint32_t magic, version, reqW, reqH, w, h, format, reserved;
    uint64_t contentHash, pixelHash;
};
constexpr uint32_t kMaxSide = 4096;

uint64_t Fnv1a(const void* data, size_t n, uint64_t hash = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}
uint64_t PixelHash(SDL_Surface* s) {
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y)
        hash = Fnv1a(static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                     static_cast<size_t>(s->w) * 4, hash);
    return hash;
}
}  // namespace

RasterCache::RasterCache(std::string directory) : dir_(std::move(directory)) {
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_, ec)) {
        dir_.clear();
        return;
    }
    int entries = 0;
    for (auto it = std::filesystem::directory_iterator(dir_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++entries;
    if (entries > kMaxEntries) {
        // Sizes come and go (a window resized many times): start the folder afresh.
        for (auto it = std::filesystem::directory_iterator(dir_, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            std::filesystem::remove(it->path(), ec);
    }
}

std::string RasterCache::EntryPath(uint64_t hash, int w, int h, Uint32 format) const {
    char name[80];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d-%08x.raster",
                  static_cast<unsigned long long>(hash), w, h, static_cast<unsigned>(format));
    return dir_ + name;
}

SDL_Surface* RasterCache::Read(const std::string& entry, uint64_t contentHash, int w, int h,
                               Uint32 format) const {
    std::ifstream f(entry, std::ios::binary);
    if (!f) return nullptr;
    Header head{};
    if (!f.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
    if (head.magic != kMagic || head.version != kVersion || head.reqW != static_cast<uint32_t>(w) ||
        head.reqH != static_cast<uint32_t>(h) || head.format != format ||
        head.contentHash != contentHash || head.w == 0 || head.h == 0 || head.w > kMaxSide ||
        head.h > kMaxSide)
        return nullptr;
    const int sw = static_cast<int>(head.w), sh = static_cast<int>(head.h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, format);
    if (!s) return nullptr;
    bool ok = true;
    for (int y = 0; y < sh && ok; ++y)
        ok = static_cast<bool>(f.read(static_cast<char*>(s->pixels) + y * s->pitch,
                                      static_cast<std::streamsize>(sw) * 4));
    // Exactly the pixels and nothing more, and the pixels as they were written.
    if (!ok || f.peek() != std::char_traits<char>::eof() || PixelHash(s) != head.pixelHash) {
        SDL_FreeSurface(s);
        return nullptr;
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
    // Written beside the entry and renamed over it, so a reader never sees half of one.
    std::string tmp = entry + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return;
        f.write(reinterpret_cast<const char*>(&head), sizeof head);
        for (int y = 0; y < s->h; ++y)
            f.write(static_cast<const char*>(s->pixels) + y * s->pitch,
                    static_cast<std::streamsize>(s->w) * 4);
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    if (std::rename(tmp.c_str(), entry.c_str()) != 0) std::remove(tmp.c_str());
}

SDL_Surface* RasterCache::Load(const std::string& path, int w, int h, Uint32 format) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    uint64_t hash = Fnv1a(bytes.data(), bytes.size());
    std::string entry = Enabled() ? EntryPath(hash, w, h, format) : std::string();
    if (Enabled())
        if (SDL_Surface* cached = Read(entry, hash, w, h, format)) return cached;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    ++rasterised_;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    if (s && Enabled() && s->format->BytesPerPixel == 4) Write(entry, hash, w, h, s, format);
    return s;
}
