#include "platform/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }
}  // namespace

float OutputLimiter::HeadroomGain() { return FromDb(kHeadroomDb); }
float OutputLimiter::Ceiling() { return FromDb(kCeilingDb); }

OutputLimiter::OutputLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      headroom_(HeadroomGain()),
      ceiling_(Ceiling()),
      releaseStep_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(
                                                                  std::max(1, sampleRate))))),
      delay_(static_cast<size_t>(kLookAheadFrames * channels_), 0.0f),
      targets_(kLookAheadFrames, 1.0f),
      smoothed_(kLookAheadFrames, 1.0f),
      smoothedSum_(kLookAheadFrames) {}

float OutputLimiter::TakeLowestGain() {
    float lowest = lowestGain_;
    lowestGain_ = 1;
    return lowest;
}

// For each input frame: the gain it needs to stay under the ceiling; the lowest of those over
// the look-ahead window (so the gain is down before the peak arrives); an envelope that drops
// at once and recovers exponentially; and a moving average of that envelope over the same
// window, which turns the drop into a ramp. Every envelope value in the average that reaches
// the delayed frame was held down for that frame's own peak, so the average is at most the
// gain the frame needs: the output stays under the ceiling without clipping anything.
void OutputLimiter::Process(float* samples, int frames) {
    const size_t ch = static_cast<size_t>(channels_);
    const int window = kLookAheadFrames;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * ch;
        float* in = &delay_[static_cast<size_t>(slot_) * ch];
        float peak = 0;
        for (size_t c = 0; c < ch; ++c) {
            in[c] = frame[c] * headroom_;
            peak = std::max(peak, std::fabs(in[c]));
        }
        targets_[static_cast<size_t>(slot_)] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        float hold = *std::min_element(targets_.begin(), targets_.end());
        envelope_ = std::min(hold, envelope_ + (1.0f - envelope_) * releaseStep_);
        smoothedSum_ += envelope_ - smoothed_[static_cast<size_t>(slot_)];
        smoothed_[static_cast<size_t>(slot_)] = envelope_;
        float gain = static_cast<float>(smoothedSum_ / window);
        lowestGain_ = std::min(lowestGain_, gain);

        slot_ = (slot_ + 1) % window;
        const float* out = &delay_[static_cast<size_t>(slot_) * ch];  // window - 1 frames old
        for (size_t c = 0; c < ch; ++c)
            // The clamp only absorbs rounding in the running sum; the gain already keeps the
            // frame under the ceiling.
            frame[c] = std::clamp(out[c] * gain, -ceiling_, ceiling_);
    }
}
