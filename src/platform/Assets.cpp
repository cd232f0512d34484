#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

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
}  // namespace

std::string Assets::Locate(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../../assets"})
            if (FileExists(b + rel + "/Comfortaa-Bold.ttf")) return b + rel;
    }
#ifdef JKB_SOURCE_ASSET_DIR
    return JKB_SOURCE_ASSET_DIR;
#else
    return "assets";
#endif
}

Assets::Assets(Log& log, std::string directory) : log_(&log), dir_(std::move(directory)) {
    std::string fontPath = dir_ + "/Comfortaa-Bold.ttf";
    if (!FileExists(fontPath)) log_->Error("Assets: missing font " + fontPath);
    font_ = std::make_unique<Font>(fontPath);
}

const Picture* Assets::GetPicture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second.get();
    std::unique_ptr<Picture> pic;
    std::string svg = dir_ + "/art/" + name + ".svg", png = dir_ + "/art/" + name + ".png";
    float w = 0, h = 0;
    if (FileExists(svg) && SvgSize(svg, w, h)) {
        pic = std::make_unique<Picture>(name, svg, w, h);
    } else if (FileExists(png)) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            pic = std::make_unique<Picture>(name, png, static_cast<float>(s->w),
                                            static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
    }
    if (!pic) {
        // A stand-in that draws nothing, so a missing picture never shows as a white box.
        log_->Error("Assets: missing picture " + name);
        pic = std::make_unique<Picture>(name, "", 1.f, 1.f);
    }
    const Picture* out = pic.get();
    pictures_[name] = std::move(pic);
    return out;
}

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
        Mix_Chunk* chunk = nullptr;
        float length = 1.0f;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) != 0) {
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk)
                log_->Error("Assets: could not decode sound " + name + ": " + Mix_GetError());
            else
                length = static_cast<float>(chunk->alen) /
                         static_cast<float>(freq * channels * ((format & 0xFF) / 8));
        } else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0) {
            // No device: read the length from the file so a source still plays for as long.
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
                int bytesPerFrame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
                if (spec.freq > 0 && bytesPerFrame > 0)
                    length =
                        static_cast<float>(len) / static_cast<float>(spec.freq * bytesPerFrame);
                SDL_FreeWAV(buf);
            }
        }
        clip = std::make_unique<SoundClip>(name, chunk, length);
    }
    const SoundClip* out = clip.get();
    sounds_[name] = std::move(clip);
    return out;
}
