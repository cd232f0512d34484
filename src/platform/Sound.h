// Sound: the output device (SDL_mixer, a short buffer so a beat is heard when it is shown),
// clips, and sources that play one clip at a time on a channel of their own.
#pragma once

#include <string>

#include "platform/Component.h"

struct Mix_Chunk;
class Log;

class Audio {
  public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device; false (and sources stay silent but keep their state) when there is
    // no device, which it logs in one line. What the system's sound libraries print while
    // they look for a device is kept off standard error.
    bool Open(Log& log);
    void Close();
    bool IsOpen() const { return open_; }
    // The last Open found no device (the game then tells the player once).
    bool Unavailable() const { return unavailable_; }
    int BufferFrames() const { return bufferFrames_; }
    // Pauses every channel while the game is hidden or out of focus.
    void SetPaused(bool paused);
    int AllocateChannel();

  private:
    // Empty when the device opened, otherwise why not.
    std::string OpenDevice();

    bool open_ = false;
    bool unavailable_ = false;
    bool initedSubsystem_ = false;
    int channels_ = 0;
    int nextChannel_ = 0;
    int bufferFrames_ = 0;
};

class SoundClip {
  public:
    SoundClip(std::string name, Mix_Chunk* chunk, float lengthSeconds)
        : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds) {}
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;
    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    std::string name_;
    Mix_Chunk* chunk_;
    float length_;
};

class SoundSource : public Component {
  public:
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

  private:
    float volume_ = 1;
    int channel_ = -1;
    int playCount_ = 0;
    double startedAt_ = 0;  // scene time, for sources without a device
    bool playingWithoutDevice_ = false;
};
