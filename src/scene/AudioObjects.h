// The sound object: the AudioManager with its pool of effect sources and the looping music
// source, and every clip it plays.
#pragma once

class AudioManager;
class SceneObject;

// Number of effect sources the AudioManager takes in turn.
inline constexpr int kEffectSources = 8;

AudioManager& BuildAudioObjects(SceneObject& root);
