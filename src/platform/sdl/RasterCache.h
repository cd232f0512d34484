// Rasterised pictures kept on disk between runs, so a start draws its first frame without
// parsing SVG files again (and rendered texts, kept by the renderer under a key of their
// own). An entry is named by a hash of the file's bytes and the size, and holds the pixels in
// one pixel format with a checksum. The files are outside input: an
// entry whose header, size, length or checksum does not match is ignored (and written
// again). The checksum finds damage, it is no signature: anyone who can write the cache
// folder can write the game's binary too, so the cache does not try to tell a forged entry
// from a true one; it only keeps what a bad entry can cost to the size that was asked for.
//
// The folder is handled as the save's is: entries are written to a new file of their own
// (never through a link) and renamed into place, read and removed only through the folder's
// own handle, and only names of the cache's own pattern that are regular files are ever
// removed. A folder that is a symbolic link is not used.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class RasterCache {
  public:
    // directory: where entries live (created if need be); empty turns the cache off. A
    // folder grown past kMaxEntries of the cache's entries has those removed first.
    explicit RasterCache(std::string directory = "");
    ~RasterCache();
    RasterCache(RasterCache&& other) noexcept;
    RasterCache& operator=(RasterCache&& other) noexcept;
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    bool Enabled() const { return folder_ >= 0; }

    // The picture at path rasterised at w x h in format: from the cache when an entry
    // matches, otherwise rasterised from the file (and stored). Null when the file cannot
    // be read or rasterised. The caller frees the surface.
    SDL_Surface* Load(const std::string& path, int w, int h, Uint32 format);

    // A raster made elsewhere (a rendered text), kept by a key the caller makes of all it was
    // made from: the one kept under that key in format, no larger than maxW x maxH; null when
    // there is none. The caller frees the surface.
    SDL_Surface* LoadKept(uint64_t key, int maxW, int maxH, Uint32 format) const;
    // Keeps a raster of 32 bits a pixel under key, in its own format.
    void Keep(uint64_t key, SDL_Surface* surface);

    int Rasterised() const { return rasterised_; }  // rasters made from files (not the cache)
    static constexpr int kMaxEntries = 512;
    static constexpr int kMaxWritesPerRun = 128;
    // Whether a file name is one of the cache's own (an entry or its temporary file).
    static bool IsOwnName(const std::string& name);

  private:
    static std::string EntryName(uint64_t contentHash, int w, int h, Uint32 format);
    SDL_Surface* Read(const std::string& entry, uint64_t contentHash, int w, int h, int maxW,
                      int maxH, Uint32 format) const;
    void Write(const std::string& entry, uint64_t contentHash, int w, int h, SDL_Surface* surface,
               Uint32 format);
    void RemoveOwnEntriesPastTheLimit();

    int folder_ = -1;  // the cache folder's handle; -1: the cache is off
    int rasterised_ = 0;
    int writes_ = 0;
};
