/*
 * Builds keyframe clips and samples their tracks. The typed helpers split compound values such as
 * positions and colours into single-number tracks and pass them to Track, which sorts the keys and
 * extends the clip. At playback, Sample finds the pair of keys around a time and blends them
 * through Shape.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace {
// Maps the fraction u of the way between two keys to a blend weight. At u = 0.25, EaseInOut gives
// 0.0625 * 2.5 = 0.15625, EaseOut 0.4375 and EaseIn 0.0625.
float Shape(Curve c, float u) {
    switch (c) {
        case Curve::EaseInOut:
            return u * u * (3 - 2 * u);
        case Curve::EaseOut:
            return 1 - (1 - u) * (1 - u);
        case Curve::EaseIn:
            return u * u;
        case Curve::Step:
            // Weight 0 keeps the earlier key's value until the next key's time is reached.
            return 0;
        default:
            return u;
    }
}
}  // namespace

float AnimTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key later than t closes the interval. For keys (0, 10) and (2, 20) at t = 0.5,
        // u is 0.25 and a linear track gives 12.5.
        if (t < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1;
            return a.value + (b.value - a.value) * Shape(curve, u);
        }
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::Track(const std::string& path, AnimProperty p,
                                    std::vector<Keyframe> keys, Curve curve) {
    std::sort(keys.begin(), keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) length = std::max(length, keys.back().time);
    tracks.push_back({path, p, curve, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Position(const std::string& path,
                                       std::vector<std::pair<float, Vec2>> keys, Curve curve) {
    std::vector<Keyframe> xs, ys;
    for (auto& [t, v] : keys) {
        xs.push_back({t, v.x});
        ys.push_back({t, v.y});
    }
    Track(path, AnimProperty::PositionX, xs, curve);
    return Track(path, AnimProperty::PositionY, ys, curve);
}

AnimationClip& AnimationClip::Scale(const std::string& path,
                                    std::vector<std::pair<float, float>> keys, Curve curve) {
    std::vector<Keyframe> ks;
    for (auto& [t, v] : keys) ks.push_back({t, v});
    Track(path, AnimProperty::ScaleX, ks, curve);
    return Track(path, AnimProperty::ScaleY, ks, curve);
}

AnimationClip& AnimationClip::Fade(const std::string& path,
                                   std::vector<std::pair<float, float>> keys, Curve curve) {
    std::vector<Keyframe> ks;
    for (auto& [t, v] : keys) ks.push_back({t, v});
    return Track(path, AnimProperty::Alpha, ks, curve);
}

AnimationClip& AnimationClip::Tint(const std::string& path,
                                   std::vector<std::pair<float, Colour>> keys, Curve curve) {
    std::vector<Keyframe> r, g, b, a;
    for (auto& [t, c] : keys) {
        r.push_back({t, c.r});
        g.push_back({t, c.g});
        b.push_back({t, c.b});
        a.push_back({t, c.a});
    }
    Track(path, AnimProperty::ColourR, r, curve);
    Track(path, AnimProperty::ColourG, g, curve);
    Track(path, AnimProperty::ColourB, b, curve);
    // Fade writes the same property; for one path, the track added later wins, as the player
    // applies tracks in order.
    return Track(path, AnimProperty::Alpha, a, curve);
}

AnimationClip& AnimationClip::Active(const std::string& path,
                                     std::vector<std::pair<float, bool>> keys) {
    std::vector<Keyframe> ks;
    for (auto& [t, v] : keys) ks.push_back({t, v ? 1.f : 0.f});
    // Step makes the switch fall on the key: for (0, true) and (2, false), a linear ramp would
    // drop below 0.5 just after 1 second, not at 2.
    return Track(path, AnimProperty::Active, ks, Curve::Step);
}

AnimationClip& AnimationClip::Event(float time, const std::string& name) {
    events.push_back({time, name});
    // A stable sort lets events at the same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimEventKey& a, const AnimEventKey& b) { return a.time < b.time; });
    length = std::max(length, time);
    return *this;
}

AnimationClip& AnimationClip::Length(float seconds) {
    // Only lengthens: with a last key at 0.5, a value of 0.3 changes nothing and 1 holds the final
    // pose until 1.
    length = std::max(length, seconds);
    return *this;
}
