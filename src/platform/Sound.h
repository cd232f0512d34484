// Sound: the output device (SDL_mixer, a short buffer so a beat is heard when it is shown),
// clips, and sources that play one clip at a time on a channel of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
class Log;
class OutputLimiter;
class SoundSource;

class Audio {
  public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device; false (and sources stay silent but keep their state) when there is
    // no device, which it logs in one line. What the system's sound libraries print while
    // they look for a device is kept off standard error.
    // Opening waits for the window's first frame there (`PlatformOptions::openAudioLater`);
    // a tune asked for before that starts when the device opens.
    bool Open(Log& log);
    void Close();
    bool IsOpen() const { return open_; }
    // Whether Open was called yet.
    bool Tried() const { return tried_; }
    // The last Open found no device (the game then tells the player once).
    bool Unavailable() const { return unavailable_; }
    int BufferFrames() const { return bufferFrames_; }
    // Pauses every channel while the game is hidden or out of focus.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    int AllocateChannel();
    // The one music stream: which source plays it now (null when none).
    const SoundSource* MusicOwner() const { return musicOwner_; }
    void SetMusicOwner(const SoundSource* owner) { musicOwner_ = owner; }
    // Sample frames the mixer has handed to the device since it opened (read from any
    // thread): the position of the output, for keeping a capture in step with the game.
    std::int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    int SampleRate() const { return sampleRate_; }
    // Hands every block of the finished output (interleaved floats after the limiter, the
    // very samples the device is given) to `tap` on the audio thread, with the position of
    // its first frame in FramesMixed's count; null stops it. Set it while no block can be
    // on its way (the device held with SDL_LockAudioDevice, or closed); Close stops it.
    using OutputTap = void (*)(void* user, const float* samples, int frames, std::int64_t position);
    void SetOutputTap(OutputTap tap, void* user) {
        tapUser_ = user;
        tap_.store(tap, std::memory_order_release);
    }

  private:
    friend class SoundSource;
    // The sources whose tunes wait for the device to open, in the order they asked.
    void WaitForDevice(SoundSource* source);
    void ForgetWaiting(const SoundSource* source);

    // Empty when the device opened, otherwise why not.
    std::string OpenDevice();
    // The mixer's post-mix hook, on the audio thread: headroom and limiter on the sum.
    static void PostMix(void* self, std::uint8_t* stream, int bytes);

    bool open_ = false;
    bool tried_ = false;
    bool unavailable_ = false;
    bool paused_ = false;
    bool initedSubsystem_ = false;
    int channels_ = 0;
    int nextChannel_ = 0;
    int bufferFrames_ = 0;
    int sampleRate_ = 0;
    const SoundSource* musicOwner_ = nullptr;
    std::vector<SoundSource*> waiting_;
    std::unique_ptr<OutputLimiter> limiter_;  // used only by the audio thread while open
    std::atomic<std::int64_t> framesMixed_{0};
    std::atomic<OutputTap> tap_{nullptr};
    void* tapUser_ = nullptr;
};

// A sound file, read when it is first played (or ahead of that by Assets::DecodeNext, once
// the game is on screen), so start-up decodes nothing. A long tune (.ogg) streams from its
// file as the mixer's music instead of being decoded whole.
class SoundClip {
  public:
    SoundClip(std::string name, std::string path, float lengthSeconds, bool streamed)
        : name_(std::move(name)),
          path_(std::move(path)),
          length_(lengthSeconds),
          streamed_(streamed) {}
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;
    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Streamed() const { return streamed_; }
    // The samples (a short clip) or the opened stream (a tune), read on first use while the
    // device is open; null without a device, without a file (an empty path) or when the file
    // cannot be read (logged once).
    Mix_Chunk* Chunk(Log& log) const;
    Mix_Music* Music(Log& log) const;
    // Whether reading was tried already.
    bool Loaded() const { return tried_; }
    // The file is not there yet but is on its way (Assets::AwaitSounds): the clip is silent
    // until Assets::SoundsArrived gives it its file.
    bool Awaited() const { return awaited_; }

  private:
    friend class Assets;
    std::string name_, path_;
    float length_;
    bool streamed_;
    bool awaited_ = false;
    mutable bool tried_ = false;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable Mix_Music* music_ = nullptr;
};

class SoundSource : public Component {
  public:
    ~SoundSource() override;
    const SoundClip* clip = nullptr;
    bool loop = false;

    float Volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1, applied at once to a playing clip
    // Plays clip from its start, cutting off what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // How many times Play has started a clip (for tests and the dump).
    int PlayCount() const { return playCount_; }

  protected:
    void Deactivated() override { Stop(); }
    // A looping clip played before its file arrived starts for real once it is there.
    void EveryFrame() override;

  private:
    friend class Audio;
    // Starts the clip on the open device; false without one or without the clip's sound.
    bool PlayOnDevice();
    // The device opened while this source waited with a tune: it plays it now, if it still
    // would be playing.
    void DeviceOpened();
    // A tune playing by the scene clock before the device was looked for waits for it.
    void WaitForDevice();

    float volume_ = 1;
    bool waitingForFile_ = false;  // played while the clip was awaited
    int channel_ = -1;
    int playCount_ = 0;
    double startedAt_ = 0;  // scene time, for sources without a device
    bool playingWithoutDevice_ = false;
    Audio* musicAudio_ = nullptr;  // set while this source may own the music stream
    Audio* waitingOn_ = nullptr;   // set while its tune waits for the device
    bool OwnsMusic() const { return musicAudio_ && musicAudio_->MusicOwner() == this; }
};
