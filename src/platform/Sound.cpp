#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/FileStream.h"
#include "platform/Log.h"
#include "platform/OutputLimiter.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {
// The system's sound libraries (ALSA above all) print their own diagnostics on standard
// error while a device is looked for; the game says what matters in one line of its own.
// Standard error points at /dev/null for as long as one of these lives.
class QuietStandardError {
  public:
    QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    [[maybe_unused]] int saved_ = -1;  // unused where standard error is left alone (the web)
};
}  // namespace

Audio::Audio() = default;
Audio::~Audio() { Close(); }

bool Audio::Open(Log& log) {
    if (open_) return true;
    std::string failure = OpenDevice();
    unavailable_ = !failure.empty();
    if (unavailable_) log.Line("Sound: no sound device, playing silently (" + failure + ")");
    return open_;
}

std::string Audio::OpenDevice() {
    QuietStandardError quiet;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        initedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // 512 sample frames at 44.1 kHz is about 12 ms of latency. The mix is in floats: the
    // sum of several clips may pass full scale before the post-mix hook turns it down, and
    // 16-bit mixing would clip it on the way. SDL converts to the device's format after.
    bufferFrames_ = 512;
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, bufferFrames_) != 0) {
        // The subsystem stays: quitting it here would hold the start for about 100 ms while
        // SDL waits for its device-watching thread. Close quits it.
        std::string reason = Mix_GetError();
        return reason.empty() ? "the device did not open" : reason;
    }
    int frequency = 0, outputChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    sampleRate_ = frequency;
    framesMixed_.store(0, std::memory_order_release);
    // The format is kept as asked (only the rate and channel count may change), so the
    // hook always sees floats.
    if (format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<OutputLimiter>(frequency, outputChannels);
        Mix_SetPostMix(&Audio::PostMix, this);
    }
    channels_ = Mix_AllocateChannels(16);
    open_ = true;
    return {};
}

void Audio::PostMix(void* self, std::uint8_t* stream, int bytes) {
    Audio& audio = *static_cast<Audio*>(self);
    OutputLimiter& limiter = *audio.limiter_;
    int frames = bytes / static_cast<int>(sizeof(float)) / limiter.Channels();
    limiter.Process(reinterpret_cast<float*>(stream), frames);
    audio.framesMixed_.fetch_add(frames, std::memory_order_acq_rel);
}

void Audio::Close() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        limiter_.reset();
    }
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    musicOwner_ = nullptr;
    open_ = false;
    initedSubsystem_ = false;
    channels_ = 0;
    nextChannel_ = 0;
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int Audio::AllocateChannel() {
    if (!open_) return -1;
    if (nextChannel_ >= channels_) channels_ = Mix_AllocateChannels(channels_ * 2);
    return nextChannel_++;
}

SoundClip::~SoundClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

Mix_Chunk* SoundClip::Chunk(Log& log) const {
    if (!tried_ && !streamed_ && !path_.empty() && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        tried_ = true;
        SDL_RWops* rw = OpenFileStream(path_);
        chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk_) log.Error("Assets: could not decode sound " + name_ + ": " + Mix_GetError());
    }
    return chunk_;
}

Mix_Music* SoundClip::Music(Log& log) const {
    if (!tried_ && streamed_ && !path_.empty() && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        tried_ = true;
        SDL_RWops* rw = OpenFileStream(path_);
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) log.Error("Assets: could not open sound " + name_ + ": " + Mix_GetError());
    }
    return music_;
}

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

SoundSource::~SoundSource() {
    if (OwnsMusic()) {
        Mix_HaltMusic();
        musicAudio_->SetMusicOwner(nullptr);
    }
}

void SoundSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (channel_ >= 0) Mix_Volume(channel_, MixVolume(volume_));
    if (OwnsMusic()) Mix_VolumeMusic(MixVolume(volume_));
}

void SoundSource::Play() {
    Stop();
    if (!clip) return;
    ++playCount_;
    waitingForFile_ = clip->Awaited();
    Platform& platform = GetScene().GetPlatform();
    Audio& audio = platform.audio;
    if (audio.IsOpen() && clip->Streamed()) {
        // A tune takes the mixer's one music stream from whichever source had it.
        if (Mix_Music* music = clip->Music(platform.log)) {
            musicAudio_ = &audio;
            audio.SetMusicOwner(this);
            Mix_VolumeMusic(MixVolume(volume_));
            Mix_PlayMusic(music, loop ? -1 : 0);
            return;
        }
    } else if (audio.IsOpen()) {
        if (Mix_Chunk* chunk = clip->Chunk(platform.log)) {
            if (channel_ < 0) channel_ = audio.AllocateChannel();
            if (channel_ >= 0) {
                Mix_Volume(channel_, MixVolume(volume_));
                Mix_PlayChannel(channel_, chunk, loop ? -1 : 0);
                return;
            }
        }
    }
    // No device: keep time by the scene clock so the source still reports playing.
    playingWithoutDevice_ = true;
    startedAt_ = GetScene().Time();
}

void SoundSource::EveryFrame() {
    if (!waitingForFile_ || (clip && clip->Awaited())) return;
    waitingForFile_ = false;
    // The tune a player started on a slow link, heard from its start once it has arrived; a
    // short effect that was missed stays missed rather than sounding late.
    if (clip && loop && playingWithoutDevice_) Play();
}

void SoundSource::Stop() {
    waitingForFile_ = false;
    if (channel_ >= 0) Mix_HaltChannel(channel_);
    if (OwnsMusic()) {
        Mix_HaltMusic();
        musicAudio_->SetMusicOwner(nullptr);
    }
    playingWithoutDevice_ = false;
}

bool SoundSource::IsPlaying() const {
    if (channel_ >= 0 && Mix_Playing(channel_)) return true;
    if (OwnsMusic() && Mix_PlayingMusic()) return true;
    if (!playingWithoutDevice_ || !clip) return false;
    return loop || GetScene().Time() - startedAt_ < clip->Length();
}
