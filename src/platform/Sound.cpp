#include "platform/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/FileStream.h"
#include "platform/Log.h"
#include "platform/Mixer.h"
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
    tried_ = true;
    std::string failure = OpenDevice();
    unavailable_ = !failure.empty();
    if (unavailable_) log.Line("Sound: no sound device, playing silently (" + failure + ")");
    if (open_ && paused_) SetPaused(true);  // hidden before the device opened
    // The tunes asked for before: the last one takes the stream, as it would have from the
    // others with the device open; without a device they all keep the scene's time.
    std::vector<SoundSource*> waiting;
    waiting.swap(waiting_);
    for (SoundSource* source : waiting) source->waitingOn_ = nullptr;
    if (open_ && !waiting.empty()) {
        for (size_t i = 0; i + 1 < waiting.size(); ++i) waiting[i]->playingWithoutDevice_ = false;
        waiting.back()->DeviceOpened();
        if (paused_) Mixer()->PauseMusic();
    }
    return open_;
}

void Audio::WaitForDevice(SoundSource* source) {
    ForgetWaiting(source);
    waiting_.push_back(source);
}

void Audio::ForgetWaiting(const SoundSource* source) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), source), waiting_.end());
}

std::string Audio::OpenDevice() {
    QuietStandardError quiet;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        initedSubsystem_ = true;
    }
    std::string missing;
    const MixerCalls* mixer = LoadMixer(missing);
    if (!mixer) return missing;
    const MixerCalls& mix = *mixer;
    mix.Init(MIX_INIT_OGG);
    // 512 sample frames at 44.1 kHz is about 12 ms of latency. The mix is in floats: the
    // sum of several clips may pass full scale before the post-mix hook turns it down, and
    // 16-bit mixing would clip it on the way. SDL converts to the device's format after.
    bufferFrames_ = 512;
    if (mix.OpenAudio(44100, AUDIO_F32SYS, 2, bufferFrames_) != 0) {
        // The subsystem stays: quitting it here would hold the start for about 100 ms while
        // SDL waits for its device-watching thread. Close quits it.
        std::string reason = Mix_GetError();
        return reason.empty() ? "the device did not open" : reason;
    }
    int frequency = 0, outputChannels = 0;
    Uint16 format = 0;
    mix.QuerySpec(&frequency, &format, &outputChannels);
    sampleRate_ = frequency;
    framesMixed_.store(0, std::memory_order_release);
    // The format is kept as asked (only the rate and channel count may change), so the
    // hook always sees floats.
    if (format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<OutputLimiter>(frequency, outputChannels);
        mix.SetPostMix(&Audio::PostMix, this);
    }
    channels_ = mix.AllocateChannels(16);
    open_ = true;
    return {};
}

void Audio::PostMix(void* self, std::uint8_t* stream, int bytes) {
    Audio& audio = *static_cast<Audio*>(self);
    OutputLimiter& limiter = *audio.limiter_;
    int frames = bytes / static_cast<int>(sizeof(float)) / limiter.Channels();
    auto* samples = reinterpret_cast<float*>(stream);
    limiter.Process(samples, frames);
    std::int64_t position = audio.framesMixed_.load(std::memory_order_relaxed);
    if (OutputTap tap = audio.tap_.load(std::memory_order_acquire))
        tap(audio.tapUser_, samples, frames, position);
    audio.framesMixed_.fetch_add(frames, std::memory_order_acq_rel);
}

void Audio::Close() {
    if (open_) {
        const MixerCalls& mix = *Mixer();
        mix.HaltMusic();
        mix.HaltChannel(-1);
        mix.SetPostMix(nullptr, nullptr);
        mix.CloseAudio();
        mix.Quit();
        limiter_.reset();
        tap_.store(nullptr, std::memory_order_release);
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
    const MixerCalls& mix = *Mixer();
    if (paused) {
        mix.Pause(-1);
        mix.PauseMusic();
    } else {
        mix.Resume(-1);
        mix.ResumeMusic();
    }
}

int Audio::AllocateChannel() {
    if (!open_) return -1;
    if (nextChannel_ >= channels_) channels_ = Mixer()->AllocateChannels(channels_ * 2);
    return nextChannel_++;
}

SoundClip::~SoundClip() {
    // Only a loaded mixer made them.
    if (chunk_) Mixer()->FreeChunk(chunk_);
    if (music_) Mixer()->FreeMusic(music_);
}

namespace {
// Whether a clip can be read now: the mixer is loaded and its device open.
const MixerCalls* MixerOpen() {
    const MixerCalls* mix = Mixer();
    return mix && mix->QuerySpec(nullptr, nullptr, nullptr) != 0 ? mix : nullptr;
}
}  // namespace

Mix_Chunk* SoundClip::Chunk(Log& log) const {
    const MixerCalls* mix = nullptr;
    if (!tried_ && !streamed_ && !path_.empty() && (mix = MixerOpen())) {
        tried_ = true;
        SDL_RWops* rw = OpenFileStream(path_);
        chunk_ = rw ? mix->LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk_) log.Error("Assets: could not decode sound " + name_ + ": " + SDL_GetError());
    }
    return chunk_;
}

Mix_Music* SoundClip::Music(Log& log) const {
    const MixerCalls* mix = nullptr;
    if (!tried_ && streamed_ && !path_.empty() && (mix = MixerOpen())) {
        tried_ = true;
        SDL_RWops* rw = OpenFileStream(path_);
        music_ = rw ? mix->LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) log.Error("Assets: could not open sound " + name_ + ": " + SDL_GetError());
    }
    return music_;
}

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

SoundSource::~SoundSource() {
    if (OwnsMusic()) {
        Mixer()->HaltMusic();
        musicAudio_->SetMusicOwner(nullptr);
    }
    if (waitingOn_) waitingOn_->ForgetWaiting(this);
}

void SoundSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (channel_ >= 0) Mixer()->Volume(channel_, MixVolume(volume_));
    if (OwnsMusic()) Mixer()->VolumeMusic(MixVolume(volume_));
}

void SoundSource::Play() {
    Stop();
    if (!clip) return;
    ++playCount_;
    waitingForFile_ = clip->Awaited();
    if (PlayOnDevice()) return;
    // No device: keep time by the scene clock so the source still reports playing.
    playingWithoutDevice_ = true;
    startedAt_ = GetScene().Time();
    WaitForDevice();
}

// A tune asked for before the device opens (it opens after the window's first frame) starts
// once it does; an effect is over by then.
void SoundSource::WaitForDevice() {
    Audio& audio = GetScene().GetPlatform().audio;
    if (clip->Streamed() && !audio.Tried() && !waitingOn_) {
        waitingOn_ = &audio;
        audio.WaitForDevice(this);
    }
}

bool SoundSource::PlayOnDevice() {
    Platform& platform = GetScene().GetPlatform();
    Audio& audio = platform.audio;
    if (!audio.IsOpen()) return false;
    const MixerCalls& mix = *Mixer();
    if (clip->Streamed()) {
        // A tune takes the mixer's one music stream from whichever source had it.
        if (Mix_Music* music = clip->Music(platform.log)) {
            musicAudio_ = &audio;
            audio.SetMusicOwner(this);
            mix.VolumeMusic(MixVolume(volume_));
            mix.PlayMusic(music, loop ? -1 : 0);
            return true;
        }
    } else if (Mix_Chunk* chunk = clip->Chunk(platform.log)) {
        if (channel_ < 0) channel_ = audio.AllocateChannel();
        if (channel_ >= 0) {
            mix.Volume(channel_, MixVolume(volume_));
            mix.PlayChannelTimed(channel_, chunk, loop ? -1 : 0, -1);
            return true;
        }
    }
    return false;
}

void SoundSource::DeviceOpened() {
    if (playingWithoutDevice_ && clip && IsPlaying() && PlayOnDevice())
        playingWithoutDevice_ = false;
}

void SoundSource::EveryFrame() {
    if (!waitingForFile_ || !clip || clip->Awaited()) return;
    waitingForFile_ = false;
    // The tune a player started on a slow link, heard from its start once it has arrived
    // (or once the device opens, if it has not yet); a short effect that was missed stays
    // missed rather than sounding late.
    if (!loop || !playingWithoutDevice_) return;
    if (PlayOnDevice())
        playingWithoutDevice_ = false;
    else
        WaitForDevice();
}

void SoundSource::Stop() {
    waitingForFile_ = false;
    if (channel_ >= 0) Mixer()->HaltChannel(channel_);
    if (OwnsMusic()) {
        Mixer()->HaltMusic();
        musicAudio_->SetMusicOwner(nullptr);
    }
    if (waitingOn_) {
        waitingOn_->ForgetWaiting(this);
        waitingOn_ = nullptr;
    }
    playingWithoutDevice_ = false;
}

bool SoundSource::IsPlaying() const {
    if (channel_ >= 0 && Mixer()->Playing(channel_)) return true;
    if (OwnsMusic() && Mixer()->PlayingMusic()) return true;
    if (!playingWithoutDevice_ || !clip) return false;
    return loop || GetScene().Time() - startedAt_ < clip->Length();
}
