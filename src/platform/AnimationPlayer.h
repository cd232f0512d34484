// Plays animation clips on the objects below its own: named states that either hold their
// last frame or loop, a playback speed, and events that call operations bound by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

class RectElement;

// Puts a track's value on a rect when the track moves, sizes, scales or turns it; false for
// the tracks that act on anything else (colour, fill, active).
bool SetRectProperty(RectElement& rect, AnimProperty property, float value);

class AnimationPlayer : public Component {
  public:
    float speed = 1;
    std::string defaultState;  // played from its start each time the object is activated

    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                  bool loop = false);
    // Binds an event name used by the clips to an operation.
    void Bind(const std::string& eventName, std::function<void()> operation);

    // Plays a state from its start; the pose and events follow in the animation phase.
    void Play(const std::string& state);
    // Applies the pose at the current time without advancing it or firing events.
    void Evaluate();
    // Called by the scene once per frame: advances time, fires events passed, applies pose.
    void Advance(float deltaTime);

    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return time_; }
    bool IsPlaying(const std::string& state) const;  // current state and not yet at its end
    bool HasState(const std::string& state) const { return states_.count(state) != 0; }
    bool Loops(const std::string& state) const {
        auto it = states_.find(state);
        return it != states_.end() && it->second.loop;
    }
    const AnimationClip* Clip(const std::string& state) const;
    std::vector<std::string> StateNames() const;

  protected:
    void Created() override;
    void Activated() override;

  private:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        bool loop;
    };
    void Apply(const AnimationClip& clip, float t);
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::map<std::string, State> states_;
    std::map<std::string, std::function<void()>> bindings_;
    std::string current_;
    float time_ = 0;
    bool fresh_ = false;       // just started: events at time 0 are still to fire
    unsigned generation_ = 0;  // bumped by Play, so an event that switches state stops the old one
    // The objects the tracks of clip `targetsOf_` move, found by path once: objects are never
    // removed or renamed while the scene lives, so a found one stays; a path not found yet is
    // looked for again each time (its object may be added later).
    const AnimationClip* targetsOf_ = nullptr;
    std::vector<SceneObject*> targets_;
};
