// Rasterised pictures kept on disk between runs, so a start draws its first frame without
// parsing SVG files again. An entry is named by a hash of the file's bytes and the size, and
// holds the pixels in one pixel format with a checksum; the files are outside input: an
// entry whose header, length or checksum does not match is ignored (and written again).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class RasterCache {
  public:
    // directory: where entries live (created if need be); empty turns the cache off. A
    // folder grown past kMaxEntries files is emptied first.
    explicit RasterCache(std::string directory = "");
    bool Enabled() const { return !dir_.empty(); }

    // The picture at path rasterised at w x h in format: from the cache when an entry
    // matches, otherwise rasterised from the file (and stored). Null when the file cannot
    // be read or rasterised. The caller frees the surface.
    SDL_Surface* Load(const std::string& path, int w, int h, Uint32 format);

    int Rasterised() const { return rasterised_; }  // rasters made from files (not the cache)
    static constexpr int kMaxEntries = 512;
    static constexpr int kMaxWritesPerRun = 128;

  private:
    std::string EntryPath(uint64_t contentHash, int w, int h, Uint32 format) const;
    SDL_Surface* Read(const std::string& entry, uint64_t contentHash, int w, int h,
                      Uint32 format) const;
    void Write(const std::string& entry, uint64_t contentHash, int w, int h, SDL_Surface* surface,
               Uint32 format);

    std::string dir_;
    int rasterised_ = 0;
    int writes_ = 0;
};
