#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/FontFacts.h"
#include "platform/FontLibrary.h"
#include "platform/Format.h"
#include "platform/ImageLibrary.h"
#include "platform/Log.h"

namespace {
bool FileExists(const std::string& p) {
    std::string error;
    return FileSystem::Os().KindOf(p, error) == FileSystem::Kind::File;
}

// The limits a picture is held to, so a damaged or hostile asset folder cannot take the
// machine with it: a picture's size, and an SVG's bytes (its shapes are parsed at the first
// draw, and a parse costs with the file's length).
bool WithinSide(float side) {
    return std::isfinite(side) && side > 0 && side <= Assets::kMaxPictureSide;
}
std::string SizeProblem(const std::string& path, double w, double h) {
    char size[96];
    std::snprintf(size, sizeof size, "%g x %g", w, h);
    return path + " has a size of " + size + ", not within 1 to " +
           std::to_string(static_cast<int>(Assets::kMaxPictureSide)) + " on each side";
}

// The first bytes of a file (up to head's size; head is cut to what it holds) and the file's
// length; false with the line to log when it cannot be opened.
bool ReadHead(const std::string& path, std::string& head, long long& length, std::string& problem) {
    std::string error;
    const int fd = FileSystem::OpenRegular(path, error);
    if (fd < 0) {
        problem = path + " cannot be read (" + error + ")";
        return false;
    }
    struct stat st {};
    length = ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    size_t got = 0;
    while (got < head.size()) {
        ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    head.resize(got);
    return true;
}

// Reads the natural size of an SVG from its viewBox (or width/height) attributes; false with
// the reason when the file cannot be read, is past the byte limit or its size is not one a
// picture may have.
bool SvgSize(const std::string& path, float& w, float& h, std::string& problem) {
    // Only the file's beginning is read: the size is stated in the root element, and every
    // picture's size is read at start-up, most of them long before they are drawn.
    std::string head(4096, '\0');
    long long length = 0;
    if (!ReadHead(path, head, length, problem)) return false;
    if (length > static_cast<long long>(Assets::kMaxSvgBytes)) {
        problem = path + " is larger than the " + std::to_string(Assets::kMaxSvgBytes >> 10) +
                  " KB an SVG may have";
        return false;
    }
    problem = path + " is not a readable SVG";
    bool found = false;
    size_t vb = head.find("viewBox=\"");
    if (vb != std::string::npos) {
        float x, y;
        found = std::sscanf(head.c_str() + vb + 9, "%f %f %f %f", &x, &y, &w, &h) == 4 ||
                std::sscanf(head.c_str() + vb + 9, "%f,%f,%f,%f", &x, &y, &w, &h) == 4;
    }
    size_t pw = head.find(" width=\""), ph = head.find(" height=\"");
    if (!found && pw != std::string::npos && ph != std::string::npos) {
        w = std::strtof(head.c_str() + pw + 8, nullptr);
        h = std::strtof(head.c_str() + ph + 9, nullptr);
        found = true;
    }
    if (!found) return false;
    // "inf", "nan" and sizes past the limit read as numbers too.
    if (!WithinSide(w) || !WithinSide(h)) {
        problem = SizeProblem(path, w, h);
        return false;
    }
    return true;
}

// A PNG's size from its header alone (the IHDR chunk right after the signature), so nothing
// is decoded to learn it.
bool PngSize(const std::string& path, float& w, float& h, std::string& problem) {
    std::string head(24, '\0');
    long long length = 0;
    if (!ReadHead(path, head, length, problem)) return false;
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        problem = path + " is not a readable PNG";
        return false;
    }
    auto be32 = [&](size_t at) {
        auto b = [&](size_t i) { return uint32_t{static_cast<unsigned char>(head[at + i])}; };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    const double pw = be32(16), ph = be32(20);
    if (!WithinSide(static_cast<float>(pw)) || !WithinSide(static_cast<float>(ph))) {
        problem = SizeProblem(path, pw, ph);
        return false;
    }
    w = static_cast<float>(pw);
    h = static_cast<float>(ph);
    return true;
}

// Whether an SVG shows anything: rasterised small, some pixel is not transparent. An SVG can
// parse to nothing (no shapes, or only shapes the parser drops) and would then draw nothing
// without a word.
bool SvgDrawsSomething(const std::string& path, float w, float h) {
    constexpr float kSide = 64;
    const float scale = kSide / std::max(w, h);
    const int pw = std::clamp(static_cast<int>(std::ceil(w * scale)), 1, 64);
    const int ph = std::clamp(static_cast<int>(std::ceil(h * scale)), 1, 64);
    std::string missing;
    const ImageCalls* img = ImageLibrary(missing);
    SDL_RWops* rw = img ? OpenFileStream(path) : nullptr;
    if (!rw) return false;
    SDL_Surface* raw = img->LoadSizedSVG_RW(rw, pw, ph);
    SDL_RWclose(rw);
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    bool seen = false;
    for (int y = 0; y < s->h && !seen; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w && !seen; ++x) seen = row[x * 4 + 3] != 0;
    }
    SDL_FreeSurface(s);
    return seen;
}

// The characters of the game's texts (printable ASCII) that the font does not draw: no glyph
// for them, or one that shows nothing (a font with damaged glyph tables opens, and every
// caption would be blank).
std::string CharactersNotDrawn(const FontCalls& ttf, TTF_Font* font) {
    // Drawn unhinted: whether a glyph shows is in its outline, and running the font's hinting
    // program for every glyph would cost about as much as the rest of the start.
    ttf.SetFontHinting(font, TTF_HINTING_NONE);
    std::string undrawn;
    for (char c = '!'; c <= '~'; ++c) {
        bool drawn = false;
        SDL_Surface* s = ttf.GlyphIsProvided32(font, static_cast<Uint32>(c))
                             ? ttf.RenderGlyph32_Blended(font, static_cast<Uint32>(c),
                                                         SDL_Color{255, 255, 255, 255})
                             : nullptr;
        if (s && SDL_LockSurface(s) == 0) {
            for (int y = 0; y < s->h && !drawn; ++y) {
                const auto* row = static_cast<const Uint32*>(s->pixels) + y * s->pitch / 4;
                for (int x = 0; x < s->w && !drawn; ++x) drawn = (row[x] & s->format->Amask) != 0;
            }
            SDL_UnlockSurface(s);
        }
        SDL_FreeSurface(s);
        if (!drawn) undrawn += c;
    }
    return undrawn;
}
}  // namespace

std::string Assets::Locate(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../../assets"})
            if (FileExists(b + rel + "/" + kFontFile)) return b + rel;
    }
#ifdef JKB_SOURCE_ASSET_DIR
    return JKB_SOURCE_ASSET_DIR;
#else
    return "assets";
#endif
}

std::string Assets::Lacks(const std::string& dir) {
    FileSystem& fs = FileSystem::Os();
    std::string error;
    switch (fs.KindOf(dir, error)) {
        case FileSystem::Kind::Missing:
            return "does not exist";
        case FileSystem::Kind::Directory:
            break;
        case FileSystem::Kind::Unreachable:
            return "cannot be reached (" + error + ")";
        default:
            return "is not a folder";
    }
    std::vector<std::string> lacks;
    const std::string font = dir + "/" + kFontFile;
    if (fs.KindOf(font, error) != FileSystem::Kind::File) {
        lacks.push_back(std::string("no font ") + kFontFile);
    } else if (!FontFacts::Shared().CheckPassed(font)) {
        // Checked once per font content: a passed check is kept with the font's facts (a
        // failed one never is, so a broken font is caught at every start).
        std::string why;
        const FontCalls* ttf = FontLibrary(why);
        SDL_RWops* rw = ttf ? OpenFileStream(font) : nullptr;
        if (TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, 24) : nullptr) {
            const std::string undrawn = CharactersNotDrawn(*ttf, f);
            ttf->CloseFont(f);
            if (!undrawn.empty())
                lacks.push_back(std::string("a font ") + kFontFile +
                                " that does not draw the characters " + EscapeUnprintable(undrawn));
            else
                FontFacts::Shared().NoteCheckPassed(font);
        } else {
            lacks.push_back(std::string("no usable font (") + kFontFile + ": " +
                            (ttf ? std::string(TTF_GetError()) : why) + ")");
        }
    }
    for (const char* sub : {"art", "sounds"})
        if (fs.KindOf(dir + "/" + sub, error) != FileSystem::Kind::Directory)
            lacks.push_back(std::string("no ") + sub + " folder");
    std::string out;
    for (size_t i = 0; i < lacks.size(); ++i)
        out += (i == 0 ? "has " : i + 1 == lacks.size() ? " and " : ", ") + lacks[i];
    return out;
}

Assets::Assets(Log& log, std::string directory) : log_(&log), dir_(std::move(directory)) {
    std::string fontPath = dir_ + "/" + kFontFile;
    if (!FileExists(fontPath)) log_->Error("Assets: missing font " + fontPath);
    font_ = std::make_unique<Font>(fontPath);
}

const Picture* Assets::GetPicture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second.get();
    std::unique_ptr<Picture> pic;
    std::string svg = dir_ + "/art/" + name + ".svg", png = dir_ + "/art/" + name + ".png";
    float w = 0, h = 0;
    std::string problem = "missing picture " + name;
    if (FileExists(svg)) {
        std::string why;
        if (!SvgSize(svg, w, h, why)) {
            problem = "picture " + name + ": " + why;
        } else {
            // Whether it draws anything is learnt when it is first drawn (the renderer's
            // raster shows it) or asked: rasterising every picture here would cost start-up
            // a parse of each file.
            Log* log = log_;
            pic = std::make_unique<Picture>(name, svg, w, h, [log, name, svg, w, h] {
                if (SvgDrawsSomething(svg, w, h)) return true;
                log->Error("Assets: picture " + name + " draws nothing: " + svg +
                           " has no visible shape");
                return false;
            });
        }
    }
    if (!pic && FileExists(png)) {
        std::string why;
        if (PngSize(png, w, h, why))
            pic = std::make_unique<Picture>(name, png, w, h);
        else
            problem = "picture " + name + ": " + why;
    }
    if (!pic) {
        // A stand-in that draws nothing, so a missing picture never shows as a white box.
        log_->Error("Assets: " + problem);
        pic = std::make_unique<Picture>(name, "", 1.f, 1.f);
    }
    const Picture* out = pic.get();
    pictures_[name] = std::move(pic);
    return out;
}

namespace {
// A WAV file's length in seconds from its header alone (the format and the data chunk's
// size), so nothing is decoded at start-up; 0 when the header cannot be read. A data chunk
// that claims more bytes than the file holds is a damaged file (a decoder would reserve all
// of it): false, with the reason.
bool WavLength(const std::string& path, float& length, std::string& problem) {
    length = 0;
    SDL_RWops* rw = OpenFileStream(path);
    if (!rw) {
        problem = SDL_GetError();
        return false;
    }
    const Sint64 fileSize = SDL_RWsize(rw);
    Uint8 riff[12];
    bool ok = true;
    if (SDL_RWread(rw, riff, 1, 12) == 12 && SDL_memcmp(riff, "RIFF", 4) == 0 &&
        SDL_memcmp(riff + 8, "WAVE", 4) == 0) {
        Uint32 bytesPerSecond = 0;
        Uint8 head[8];
        while (SDL_RWread(rw, head, 1, 8) == 8) {
            Uint32 size =
                head[4] | head[5] << 8 | head[6] << 16 | static_cast<Uint32>(head[7]) << 24;
            if (SDL_memcmp(head, "fmt ", 4) == 0 && size >= 16) {
                Uint8 fmt[16];
                if (SDL_RWread(rw, fmt, 1, 16) != 16) break;
                bytesPerSecond =
                    fmt[8] | fmt[9] << 8 | fmt[10] << 16 | static_cast<Uint32>(fmt[11]) << 24;
                size -= 16;
            } else if (SDL_memcmp(head, "data", 4) == 0) {
                const Sint64 left = fileSize - SDL_RWtell(rw);
                if (fileSize < 0 || static_cast<Sint64>(size) > left) {
                    problem = path + " declares " + std::to_string(size) +
                              " bytes of sound, more than the " +
                              std::to_string(std::max<Sint64>(left, 0)) + " the file holds";
                    ok = false;
                } else if (bytesPerSecond > 0) {
                    length = static_cast<float>(size) / static_cast<float>(bytesPerSecond);
                }
                break;
            }
            // Chunks are padded to an even size.
            if (SDL_RWseek(rw, size + (size & 1), RW_SEEK_CUR) < 0) break;
        }
    }
    SDL_RWclose(rw);
    return ok;
}

// An Ogg Vorbis file's length in seconds from its pages alone: the sample rate in the
// stream's first header and the sample count (granule position) of its last page, so
// nothing is decoded at start-up; 0 when either cannot be read.
float OggVorbisLength(const std::string& path) {
    SDL_RWops* rw = OpenFileStream(path);
    if (!rw) return 0;
    const Sint64 fileSize = SDL_RWsize(rw);
    auto le = [](const Uint8* p, int bytes) {
        Uint64 v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
        return v;
    };
    // The first page holds only the identification header: "OggS", its 27-byte page header
    // with one segment, then packet type 1, "vorbis", version 0, channels, sample rate.
    Uint8 first[27 + 1 + 16];
    Uint32 rate = 0, serial = 0;
    if (SDL_RWread(rw, first, 1, sizeof first) == sizeof first && SDL_memcmp(first, "OggS", 4) == 0 &&
        first[4] == 0 && first[26] == 1 && first[28] == 1 && SDL_memcmp(first + 29, "vorbis", 6) == 0 &&
        le(first + 35, 4) == 0 && first[39] > 0) {
        rate = static_cast<Uint32>(le(first + 40, 4));
        serial = static_cast<Uint32>(le(first + 14, 4));
    }
    // The last page ends the file: a page is at most 27 + 255 + 255 * 255 bytes long, so it
    // starts within that distance of the end. Scanning back, the first "OggS" whose header and
    // segments reach exactly to the end of the file is it. A short sound's last page is a few
    // kilobytes: the end of the file is read first, and the whole distance only when the
    // page does not start there (scanned from the end alike, both find the same page).
    Sint64 samples = -1;
    std::vector<Uint8> tail;
    auto lastPage = [&](Sint64 span) {  // false when no page in the span reaches the end
        tail.resize(static_cast<size_t>(span));
        if (SDL_RWseek(rw, fileSize - span, RW_SEEK_SET) < 0 ||
            SDL_RWread(rw, tail.data(), 1, tail.size()) != tail.size())
            return true;  // unreadable: no larger span would do better
        for (Sint64 at = span - 27; at >= 0; --at) {
            const Uint8* page = tail.data() + at;
            if (page[0] != 'O' || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) continue;
            const Sint64 segments = page[26];
            if (at + 27 + segments > span) continue;
            Sint64 body = 0;
            for (Sint64 i = 0; i < segments; ++i) body += page[27 + i];
            if (at + 27 + segments + body != span || le(page + 14, 4) != serial) continue;
            // -1 (no packet ends on this page) or any other negative value: unknown.
            samples = static_cast<Sint64>(le(page + 6, 8));
            return true;
        }
        return false;
    };
    if (rate > 0 && fileSize > 27) {
        const Sint64 most = std::min<Sint64>(fileSize, 27 + 255 + 255 * 255);
        const Sint64 end = std::min<Sint64>(most, 8192);
        if (!lastPage(end) && end < most) lastPage(most);
    }
    SDL_RWclose(rw);
    return samples > 0 ? static_cast<float>(static_cast<double>(samples) / rate) : 0.0f;
}
}  // namespace

bool Assets::FindSound(const std::string& name, std::string& path, float& length,
                       bool& streamed, std::string& problem) const {
    path.clear();
    for (const char* ext : {".wav", ".ogg"})
        if (FileExists(dir_ + "/sounds/" + name + ext)) path = dir_ + "/sounds/" + name + ext;
    if (path.empty()) {
        problem = "missing sound " + name;
        return false;
    }
    // The game's sounds are Ogg Vorbis; a WAV is read too. A short clip is decoded whole when
    // first needed, so it starts at once whenever it plays; a long one (the tune) streams from
    // its file rather than taking tens of megabytes decoded.
    length = 0;
    if (path.compare(path.size() - 4, 4, ".wav") == 0) {
        if (!WavLength(path, length, problem)) {
            problem = "sound " + name + ": " + problem;
            return false;
        }
    } else {
        length = OggVorbisLength(path);
    }
    if (length <= 0) length = 1.0f;  // unknown: a second, for a source without a device
    streamed = length > kLongestDecodedSound;
    return true;
}

const SoundClip* Assets::GetSound(const std::string& name) {
    auto it = sounds_.find(name);
    if (it != sounds_.end()) return it->second.get();
    std::string path, problem;
    float length = 0;
    bool streamed = false;
    std::unique_ptr<SoundClip> clip;
    if (FindSound(name, path, length, streamed, problem)) {
        clip = std::make_unique<SoundClip>(name, path, length, streamed);
        pending_.push_back(clip.get());
    } else if (awaitingSounds_ && path.empty()) {
        clip = std::make_unique<SoundClip>(name, "", 1.0f, false);
        clip->awaited_ = true;
    } else {
        log_->Error("Assets: " + problem);
    }
    const SoundClip* out = clip.get();
    sounds_[name] = std::move(clip);
    return out;
}

void Assets::SoundsArrived() {
    awaitingSounds_ = false;
    for (auto& [name, clip] : sounds_) {
        if (!clip || !clip->awaited_) continue;
        clip->awaited_ = false;
        std::string path, problem;
        float length = 0;
        bool streamed = false;
        if (!FindSound(name, path, length, streamed, problem)) {
            log_->Error("Assets: " + problem);  // it stays silent
            continue;
        }
        clip->path_ = path;
        clip->length_ = length;
        clip->streamed_ = streamed;
        pending_.push_back(clip.get());
    }
}

bool Assets::DecodeNext() {
    while (!pending_.empty()) {
        const SoundClip* clip = pending_.front();
        if (!clip->Loaded()) {
            if (clip->Streamed())
                clip->Music(*log_);
            else
                clip->Chunk(*log_);
            // No device open (yet): the clips wait for one.
            if (!clip->Loaded()) return false;
            pending_.pop_front();
            return true;
        }
        pending_.pop_front();
    }
    return false;
}
