// The last step of the mix: one fixed gain that leaves headroom, then a look-ahead peak
// limiter that catches what the headroom misses, so the output never reaches full scale.
//
// Every clip is mastered to peak at -1 dBFS, and the game plays several at once (a call and
// its clap in the same frame, the music under them), so the plain sum goes past full scale
// on every beat. Turning each clip down would change the balance the audio manager's table
// sets; one gain on the sum keeps it. The limiter acts only on the few peaks the headroom
// does not cover, and briefly: its gain reduction is back within 0.1 dB in under 50 ms.
//
// All channels share one gain (the stereo image and the balance stay put). The limiter looks
// ahead over a window of kLookAheadFrames frames, the frame it is processing included, so its
// output is kDelayFrames frames (about 1.4 ms at 44.1 kHz) behind its input.
#pragma once

#include <vector>

class OutputLimiter {
  public:
    static constexpr float kHeadroomDb = -6.0f;  // the fixed gain on the mixed output
    static constexpr float kCeilingDb = -1.0f;   // the limiter's output never goes above
    static constexpr float kReleaseSeconds = 0.010f;  // time constant of the recovery
    static constexpr int kLookAheadFrames = 64;
    static constexpr int kDelayFrames = kLookAheadFrames - 1;

    OutputLimiter(int sampleRate, int channels);

    // Processes interleaved samples in place (frames * channels floats).
    void Process(float* samples, int frames);

    // The lowest gain the limiter applied since the last call (1 when it did not limit).
    float TakeLowestGain();
    int Channels() const { return channels_; }

    static float HeadroomGain();
    static float Ceiling();

  private:
    int channels_;
    float headroom_, ceiling_, releaseStep_;
    // Per look-ahead slot: the delayed input frames, the target gain each input frame asks
    // for, and the smoothed gain that the moving average runs over.
    std::vector<float> delay_;
    std::vector<float> targets_;
    std::vector<float> smoothed_;
    int slot_ = 0;
    float envelope_ = 1;
    double smoothedSum_;
    float lowestGain_ = 1;
};
