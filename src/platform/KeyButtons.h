// Desktop keys for on-screen buttons: each bound key, in the frame it goes down, presses and
// clicks its button as a finger tapping the button's centre would, and only where a finger
// could (nothing on a hidden button, or one under a blocker, a panel or another button). The
// pressed look (the button's pointer-down) lasts a moment after the click.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"

class ButtonElement;

class KeyButtons : public Component {
  public:
    // Seconds the button keeps its pressed look after the click.
    float pressedLook = 0.08f;

    // Set by the scene builder; several keys may press the same button.
    void Bind(Key key, ButtonElement* button) {
        bindings_.push_back({key, [button] { return button; }});
    }
    // A key that presses whichever button stands at a place when the key goes down (the
    // function returns it, or null for none).
    void Bind(Key key, std::function<ButtonElement*()> buttonAtPlace) {
        bindings_.push_back({key, std::move(buttonAtPlace)});
    }

    // Called by the scene in the input phase, right after pointers and keys are delivered,
    // so a key counts in the same frame as a tap at the same moment would.
    void DeliverKeys();

  protected:
    void Created() override;
    void EveryFrame() override;
    void Deactivated() override;

  private:
    void Release();
    struct Binding {
        Key key;
        std::function<ButtonElement*()> button;
    };
    std::vector<Binding> bindings_;
    ButtonElement* held_ = nullptr;
    float heldFor_ = 0;
    long pressedFrame_ = -1;
};
