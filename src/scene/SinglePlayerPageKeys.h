// Desktop keys for the hand buttons: 1, 2, 3 (or J, K, L) press rock, paper, scissors as a
// short tap would, so a key does nothing where a finger could not press either.
#pragma once

#include "platform/Component.h"
#include "platform/Input.h"

class ButtonElement;

class SinglePlayerPageKeys : public Component {
  public:
    // Set by the scene builder: rock, paper, scissors.
    ButtonElement* buttons[3] = {nullptr, nullptr, nullptr};
    Key keys[3] = {Key::Num1, Key::Num2, Key::Num3};
    Key altKeys[3] = {Key::J, Key::K, Key::L};
    float holdTime = 0.08f;  // seconds a key press holds the button down

  protected:
    void EveryFrame() override;
    void Deactivated() override;

  private:
    bool Reachable(ButtonElement& button) const;
    void Release(bool click);
    ButtonElement* held_ = nullptr;
    float heldFor_ = 0;
};
