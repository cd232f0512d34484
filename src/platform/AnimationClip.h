// Animation clips as data: keyframed tracks on properties of objects below the player, and
// named events at times. Clips are built next to the page that uses them.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

enum class AnimProperty {
    PositionX,
    PositionY,  // anchored position
    ScaleX,
    ScaleY,    // local scale
    Rotation,  // degrees
    SizeX,
    SizeY,  // size delta
    ColourR,
    ColourG,
    ColourB,
    Alpha,       // colour of the object's first Graphic
    FillAmount,  // fill of the object's image
    Active,      // >= 0.5 active
};

enum class Curve { Linear, EaseInOut, EaseOut, EaseIn, Step };

struct Keyframe {
    float time;
    float value;
};

struct AnimTrack {
    std::string path;  // relative to the player's object; "" is the object itself
    AnimProperty property;
    Curve curve = Curve::Linear;
    std::vector<Keyframe> keys;  // sorted by time
    float Sample(float t) const;
};

struct AnimEventKey {
    float time;
    std::string name;  // bound on the player to an operation
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the last key or event
    std::vector<AnimTrack> tracks;
    std::vector<AnimEventKey> events;

    // Builder helpers: each adds tracks and stretches length to cover them.
    AnimationClip& Track(const std::string& path, AnimProperty p, std::vector<Keyframe> keys,
                         Curve curve = Curve::Linear);
    AnimationClip& Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys,
                            Curve curve = Curve::Linear);
    AnimationClip& Scale(const std::string& path, std::vector<std::pair<float, float>> keys,
                         Curve curve = Curve::Linear);  // uniform x and y
    AnimationClip& Fade(const std::string& path, std::vector<std::pair<float, float>> keys,
                        Curve curve = Curve::Linear);
    AnimationClip& Tint(const std::string& path, std::vector<std::pair<float, Colour>> keys,
                        Curve curve = Curve::Linear);
    AnimationClip& Active(const std::string& path, std::vector<std::pair<float, bool>> keys);
    AnimationClip& Event(float time, const std::string& name);
    AnimationClip& Length(float seconds);
};
