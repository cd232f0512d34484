// Pointer and keyboard input. The backend queues raw events; at the start of each frame the
// scene applies them: pointer state is updated, presses are routed to the topmost element
// that takes input, and key-downs are kept for the frame.
#pragma once

#include <map>
#include <vector>

#include "platform/Math.h"

class Scene;
class ButtonElement;
class SceneObject;

// The keys the game reads: the bottom player's 1, 2, 3 and J, K, L; the top player's Q, W, E
// with R to confirm and T to cancel; Escape and the phone's back key; A, S, D, F the sound
// test keys.
enum class Key {
    A,
    S,
    D,
    F,
    J,
    K,
    L,
    Num1,
    Num2,
    Num3,
    Q,
    W,
    E,
    R,
    T,
    Escape,
    Back,
    Return,
    Space,
    Count
};

// One finger (or the mouse, pointer 0) that is on the screen.
struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left, y down
};

class Input {
  public:
    // Backend side: queue events in the order they happened.
    void QueueDown(int pointerId, Vec2 screen);
    void QueueMove(int pointerId, Vec2 screen);
    void QueueUp(int pointerId, Vec2 screen);
    void QueueKey(Key key);
    // Lifts every pointer at once (the loop pauses): pressed buttons get a pointer-cancel
    // (their pointer-up when they bind no cancel) and no click.
    void QueueReleaseAll();

    // Scene side: applies the queued events; called first in every frame.
    void Deliver(Scene& scene);

    // Game side.
    bool GetKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
    // The keys that went down this frame, each once, in the order they went down.
    const std::vector<Key>& KeysDownInOrder() const { return keyOrder_; }
    int TouchCount() const { return static_cast<int>(order_.size()); }
    // Touches in the order they went down; index 0 is the first current touch.
    Touch GetTouch(int index) const;
    bool IsDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

    // The topmost element under a screen point that takes input, or null.
    static SceneObject* HitTest(Scene& scene, Vec2 screen);
    // Whether a finger at the centre of the button would press it: shown, enabled,
    // interactable, and not under a blocker, a panel or another button.
    static bool ReachableByFinger(Scene& scene, const ButtonElement& button);

  private:
    enum class Kind { Down, Move, Up, Key, ReleaseAll };
    struct Event {
        Kind kind;
        int pointer;
        Vec2 pos;
        Key key;
    };
    struct Pointer {
        Vec2 pos;
        ButtonElement* pressed = nullptr;
    };
    void Release(Scene& scene, int pointerId, Vec2 pos, bool allowClick);

    std::vector<Event> queue_;
    std::map<int, Pointer> pointers_;
    std::vector<int> order_;  // pointer ids in the order they went down
    bool keysDown_[static_cast<int>(Key::Count)] = {};
    std::vector<Key> keyOrder_;
};
