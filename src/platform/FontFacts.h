// What the game learnt about a font file's content, kept beside the rasters between runs:
// that it passed the start's check (it draws every character of the game's texts), and the
// measures of the texts the start laid out. With those and the kept text rasters, a warm
// start draws its first frame without SDL_ttf. Everything is keyed by a hash of the font's
// bytes, so a changed font is checked and measured afresh; a failed check is never kept.
//
// One file a font, "HASH16.font", in the folder: written to a new file of this process's
// own and renamed into place; read as outside input (a file whose header, lengths or
// checksum do not match, or that is larger than kMaxBytes, is ignored and written again).
// A folder that is a symbolic link is not used.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class FontFacts {
  public:
    // The game's own: what the start and the renderer consult.
    static FontFacts& Shared();

    // folder: where facts are read and kept (created if need be); empty: nothing is kept,
    // and CheckPassed and Measure know nothing.
    void KeepIn(const std::string& folder);
    bool Keeping() const { return !folder_.empty(); }

    // A hash of the font file's bytes and the SDL_ttf version built against (the file is
    // read again when it changed); 0 when it cannot be read.
    uint64_t HashOf(const std::string& fontPath);
    // Whether this content passed the check in an earlier run (or this one).
    bool CheckPassed(const std::string& fontPath);
    void NoteCheckPassed(const std::string& fontPath);
    // A line's size at a pixel height, as SDL_ttf measured it; false when not known.
    bool Measure(const std::string& fontPath, int px, const std::string& line, int& w, int& h);
    void NoteMeasure(const std::string& fontPath, int px, const std::string& line, int w, int h);
    // Writes what was learnt since the facts were read. After it nothing more is noted: the
    // facts are those of a start, and a long run does not grow them.
    void Save();

    static constexpr size_t kMaxBytes = 256u << 10;
    static constexpr size_t kMaxMeasures = 2048;
    static constexpr size_t kMaxLine = 512;

  private:
    struct Record {
        uint64_t hash = 0;
        long long size = -1, mtime = -1, inode = -1;  // the file as it was hashed
        bool read = false;  // the kept facts were read
        bool passed = false;
        bool dirty = false;
        std::map<std::pair<int, std::string>, std::pair<int, int>> measures;
    };
    // The record of the font's present content, its kept facts read; null when the file
    // cannot be read.
    Record* Find(const std::string& fontPath);
    void Read(Record& record);
    void Write(const Record& record);
    std::string FileOf(uint64_t hash) const;

    std::string folder_;
    bool sealed_ = false;
    std::map<std::string, Record> records_;
};
