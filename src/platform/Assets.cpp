#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {
bool FileExists(const std::string& p) {
    std::string error;
    return FileSystem::Os().KindOf(p, error) == FileSystem::Kind::File;
}

// Reads the natural size of an SVG from its viewBox (or width/height) attributes.
bool SvgSize(const std::string& path, float& w, float& h) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!FileSystem::Os().Read(path, bytes, 4u << 20, error)) return false;
    std::string head(bytes.begin(),
                     bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 4096)));
    size_t vb = head.find("viewBox=\"");
    if (vb != std::string::npos) {
        float x, y;
        if (std::sscanf(head.c_str() + vb + 9, "%f %f %f %f", &x, &y, &w, &h) == 4 ||
            std::sscanf(head.c_str() + vb + 9, "%f,%f,%f,%f", &x, &y, &w, &h) == 4)
            return w > 0 && h > 0;
    }
    size_t pw = head.find(" width=\""), ph = head.find(" height=\"");
    if (pw != std::string::npos && ph != std::string::npos) {
        w = std::strtof(head.c_str() + pw + 8, nullptr);
        h = std::strtof(head.c_str() + ph + 9, nullptr);
        return w > 0 && h > 0;
    }
    return false;
}

// Whether an SVG shows anything: rasterised small, some pixel is not transparent. An SVG can
// parse to nothing (no shapes, or only shapes the parser drops) and would then draw nothing
// without a word.
bool SvgDrawsSomething(const std::string& path, float w, float h) {
    constexpr float kSide = 64;
    const float scale = kSide / std::max(w, h);
    const int pw = std::clamp(static_cast<int>(std::ceil(w * scale)), 1, 64);
    const int ph = std::clamp(static_cast<int>(std::ceil(h * scale)), 1, 64);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, pw, ph);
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
    } else if (TTF_WasInit()) {
        if (TTF_Font* f = TTF_OpenFont(font.c_str(), 12))
            TTF_CloseFont(f);
        else
            lacks.push_back(std::string("no usable font (") + kFontFile + ": " + TTF_GetError() +
                            ")");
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
        if (!SvgSize(svg, w, h)) {
            problem = "picture " + name + ": " + svg + " is not a readable SVG";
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
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            pic = std::make_unique<Picture>(name, png, static_cast<float>(s->w),
                                            static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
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
// size), so nothing is decoded at start-up; 0 when the header cannot be read.
float WavLength(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return 0;
    Uint8 riff[12];
    float length = 0;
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
                if (bytesPerSecond > 0)
                    length = static_cast<float>(size) / static_cast<float>(bytesPerSecond);
                break;
            }
            // Chunks are padded to an even size.
            if (SDL_RWseek(rw, size + (size & 1), RW_SEEK_CUR) < 0) break;
        }
    }
    SDL_RWclose(rw);
    return length;
}
}  // namespace

const SoundClip* Assets::GetSound(const std::string& name) {
    auto it = sounds_.find(name);
    if (it != sounds_.end()) return it->second.get();
    std::string path;
    for (const char* ext : {".wav", ".ogg"})
        if (FileExists(dir_ + "/sounds/" + name + ext)) path = dir_ + "/sounds/" + name + ext;
    std::unique_ptr<SoundClip> clip;
    if (path.empty()) {
        log_->Error("Assets: missing sound " + name);
    } else {
        // Short effects are WAV files, decoded when first needed; a tune (OGG) streams.
        bool wav = path.compare(path.size() - 4, 4, ".wav") == 0;
        float length = wav ? WavLength(path) : 0;
        clip = std::make_unique<SoundClip>(name, path, length > 0 ? length : 1.0f, !wav);
        pending_.push_back(clip.get());
    }
    const SoundClip* out = clip.get();
    sounds_[name] = std::move(clip);
    return out;
}

bool Assets::DecodeNext() {
    while (!pending_.empty()) {
        const SoundClip* clip = pending_.front();
        pending_.pop_front();
        if (clip->Loaded()) continue;
        if (clip->Streamed())
            clip->Music(*log_);
        else
            clip->Chunk(*log_);
        return true;
    }
    return false;
}
