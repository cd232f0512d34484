/*
 * Keeps a record per font path, tied to the file's content, and loads and stores it as one small
 * checked file. The lookups and notes go through Find, which hashes the font again when its stat
 * data changed and reads the kept facts once for each content. KeepIn comes first, as it drops all
 * records and opens noting. The Note methods mark a record dirty; Save writes the dirty ones and
 * closes noting until the next KeepIn.
 */
#include "platform/FontFacts.h"

#include <SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/FileSystem.h"

namespace {
constexpr uint32_t kMagic = 0x464b424a;  // "JKBF"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kPassed = 1;  // flags: the check passed
// Written as raw bytes in the machine's own byte order. The fields before checksum fill 24 bytes
// without padding, so the checksum covers no undefined bytes.
struct Header {
    uint32_t magic, version;
    uint64_t fontHash;
    uint32_t flags, count;
    uint64_t checksum;  // of the header before it and the body
};
// The hash of the header's first part seeds the hash of the body, so a change in either shows.
uint64_t Checksum(const Header& head, const unsigned char* body, size_t n) {
    return ContentHash(body, n, ContentHash(&head, offsetof(Header, checksum)));
}
// One measure in the body, followed by its line's bytes.
struct Entry {
    int32_t px, w, h;
    uint32_t length;
};
// A font file far larger than any the game ships is not read for its hash.
constexpr size_t kMaxFontBytes = 32u << 20;
constexpr int kMaxPixels = 4096;  // a text's height, as the renderer allows
constexpr int kMaxSide = 1 << 16;

// A hash of a file's bytes, read in blocks of a fixed size (so the same bytes always hash
// alike) rather than whole; 0 when it cannot be read, is empty or is past kMaxFontBytes.
uint64_t HashFile(const std::string& path, uint64_t seed) {
    std::string error;
    const int fd = FileSystem::OpenRegular(path, error);
    if (fd < 0) return 0;
    unsigned char block[16384];
    uint64_t hash = seed;
    size_t total = 0;
    bool ok = true, end = false;
    while (ok && !end) {
        size_t got = 0;
        // read may return less than asked, so the block is filled before it is hashed. A font of
        // 20000 bytes is hashed as 16384 and then 3616 bytes, the first result seeding the second.
        while (got < sizeof block) {
            const ssize_t n = ::read(fd, block + got, sizeof block - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Zero is the end of the file; a negative result is a failure and makes the hash
                // 0.
                ok = n == 0;
                end = true;
                break;
            }
            got += static_cast<size_t>(n);
        }
        total += got;
        ok = ok && total <= kMaxFontBytes;
        if (got > 0) hash = ContentHash(block, got, hash);
    }
    ::close(fd);
    return ok && total > 0 ? hash : 0;
}

// Copies the object's memory as it is, so it suits only plain types without pointers or padding.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}
}  // namespace

FontFacts& FontFacts::Shared() {
    static FontFacts facts;
    return facts;
}

// Starts afresh: records not yet saved are dropped. If the folder cannot be used, folder_ stays
// empty and Keeping is false.
void FontFacts::KeepIn(const std::string& folder) {
    records_.clear();
    sealed_ = false;
    folder_.clear();
    if (folder.empty()) return;
    FileSystem& fs = FileSystem::Os();
    std::string error;
    fs.MakeFolders(folder, error);
    // The folder itself, not one a link points to.
    if (fs.EntryKindOf(folder, error) == FileSystem::Kind::Directory) folder_ = folder;
}

std::string FontFacts::FileOf(uint64_t hash) const {
    char name[32];
    // Padded to 16 digits, so a hash of 0x2a gives 000000000000002a.font.
    std::snprintf(name, sizeof name, "%016llx.font", static_cast<unsigned long long>(hash));
    return folder_ + "/" + name;
}

// The pointer stays valid while other paths are added, since map entries do not move, but not
// after KeepIn or a later Find that fails to hash this path.
FontFacts::Record* FontFacts::Find(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    // A new path gets an empty record here; its hash of 0 forces the hashing below.
    Record& r = records_[path];
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                            st.st_mtim.tv_nsec;
    if (r.hash == 0 || r.size != st.st_size || r.mtime != mtime ||
        r.inode != static_cast<long long>(st.st_ino)) {
        // Clears read and the measures as well, so nothing learnt about the old content is applied
        // to the new.
        r = Record{};
        // The SDL_ttf the game was built with is part of the key: another version may shape
        // and render the same font otherwise.
        const uint32_t version[] = {SDL_TTF_MAJOR_VERSION, SDL_TTF_MINOR_VERSION,
                                    SDL_TTF_PATCHLEVEL};
        r.hash = HashFile(path, ContentHash(version, sizeof version));
        if (r.hash == 0) {
            records_.erase(path);
            return nullptr;
        }
        r.size = st.st_size;
        r.mtime = mtime;
        r.inode = static_cast<long long>(st.st_ino);
    }
    if (!r.read && Keeping()) Read(r);
    // Set even when nothing usable was found, so a missing or rejected file is tried once, not at
    // every lookup.
    r.read = true;
    return &r;
}

// Every check must pass before the record is touched; a return on the way leaves it as it was.
void FontFacts::Read(Record& r) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!FileSystem::Os().Read(FileOf(r.hash), bytes, kMaxBytes, error)) return;
    Header head{};
    if (bytes.size() < sizeof head) return;
    std::memcpy(&head, bytes.data(), sizeof head);
    const unsigned char* body = bytes.data() + sizeof head;
    const size_t bodySize = bytes.size() - sizeof head;
    // The font hash inside must match too, so a file under the wrong name is not believed. The
    // limit on count bounds the loop below.
    if (head.magic != kMagic || head.version != kVersion || head.fontHash != r.hash ||
        head.count > kMaxMeasures || head.checksum != Checksum(head, body, bodySize))
        return;
    std::map<std::pair<int, std::string>, std::pair<int, int>> measures;
    size_t at = 0;
    for (uint32_t i = 0; i < head.count; ++i) {
        Entry e{};
        // at never exceeds bodySize, so the subtraction cannot wrap round.
        if (bodySize - at < sizeof e) return;
        // Copied rather than cast, because entries are not aligned: after a 16-byte entry with a
        // 5-byte line, the next starts at byte 21.
        std::memcpy(&e, body + at, sizeof e);
        at += sizeof e;
        if (e.px < 1 || e.px > kMaxPixels || e.w < 0 || e.w > kMaxSide || e.h < 0 ||
            e.h > kMaxSide || e.length > kMaxLine || bodySize - at < e.length)
            return;
        measures[{e.px, std::string(reinterpret_cast<const char*>(body + at), e.length)}] = {e.w,
                                                                                           e.h};
        at += e.length;
    }
    // Bytes left over after the last entry reject the file too.
    if (at != bodySize) return;
    r.passed = (head.flags & kPassed) != 0;
    r.measures = std::move(measures);
}

void FontFacts::Write(const Record& r) {
    std::vector<unsigned char> body;
    for (const auto& [key, size] : r.measures) {
        Put(body, Entry{key.first, size.first, size.second,
                        static_cast<uint32_t>(key.second.size())});
        body.insert(body.end(), key.second.begin(), key.second.end());
    }
    Header head{kMagic, kVersion, r.hash, r.passed ? kPassed : 0u,
                static_cast<uint32_t>(r.measures.size()), 0};
    // Filled in last, once the fields it covers are set.
    head.checksum = Checksum(head, body.data(), body.size());
    std::vector<unsigned char> file;
    Put(file, head);
    file.insert(file.end(), body.begin(), body.end());
    // Read would refuse a file of this size, so it is not written.
    if (file.size() > kMaxBytes) return;
    // Written whole to a new file of this process's own and renamed over the old one, so a
    // reader never sees half of it; a leftover at the temporary name is removed, never
    // written through.
    FileSystem& fs = FileSystem::Os();
    const std::string path = FileOf(r.hash), tmp = path + ".tmp." + std::to_string(::getpid());
    std::string error;
    FileSystem::Handle handle = -1;
    // Create refuses a taken name; one removal and one more try deal with a leftover.
    if (!fs.Create(tmp, handle, error) && !(fs.Remove(tmp, error) && fs.Create(tmp, handle, error)))
        return;
    bool ok = fs.Write(handle, file, error);
    // Close comes first in the expression so that it runs even after a failed write.
    ok = fs.Close(handle, error) && ok;
    if (!ok || !fs.Rename(tmp, path, error)) fs.Remove(tmp, error);
}

uint64_t FontFacts::HashOf(const std::string& path) {
    const Record* r = Find(path);
    return r ? r->hash : 0;
}

bool FontFacts::CheckPassed(const std::string& path) {
    const Record* r = Keeping() ? Find(path) : nullptr;
    return r && r->passed;
}

void FontFacts::NoteCheckPassed(const std::string& path) {
    Record* r = Keeping() ? Find(path) : nullptr;
    if (!r || r->passed) return;
    r->passed = true;
    // After Save the pass still counts for this run, but is not marked for writing.
    r->dirty = !sealed_;
}

bool FontFacts::Measure(const std::string& path, int px, const std::string& line, int& w, int& h) {
    const Record* r = Keeping() ? Find(path) : nullptr;
    if (!r) return false;
    auto it = r->measures.find({px, line});
    if (it == r->measures.end()) return false;
    w = it->second.first;
    h = it->second.second;
    return true;
}

void FontFacts::NoteMeasure(const std::string& path, int px, const std::string& line, int w,
                            int h) {
    // The same bounds as in Read, where a single entry outside them would reject the whole file.
    if (sealed_ || !Keeping() || px < 1 || px > kMaxPixels || w < 0 || w > kMaxSide || h < 0 ||
        h > kMaxSide || line.size() > kMaxLine)
        return;
    Record* r = Find(path);
    if (!r || r->measures.size() >= kMaxMeasures) return;
    auto [it, added] = r->measures.try_emplace({px, line}, w, h);
    // A size already known leaves the record clean, so a start that learns nothing new writes
    // nothing; a different size replaces the old one.
    if (!added && it->second == std::make_pair(w, h)) return;
    it->second = {w, h};
    r->dirty = true;
}

void FontFacts::Save() {
    if (Keeping())
        for (auto& [path, r] : records_)
            if (r.dirty) {
                Write(r);
                // Cleared whether or not the write succeeded; facts that were not stored can be
                // learnt again in a later run.
                r.dirty = false;
            }
    sealed_ = true;
}
