// A button: routes a press on its object (or a child without a button of its own) to bound
// operations. A click is a pointer-down and a pointer-up on the same button.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Graphic;

class ButtonElement : public Component {
  public:
    using Binding = std::function<void()>;

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state; the image on the same object if null
    Colour normalTint = Colour::White();
    Colour pressedTint{0.78f, 0.78f, 0.78f, 1};
    Colour disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    std::vector<Binding> onClick, onPointerDown, onPointerUp;
    // A press taken away without the finger lifting (the game lost focus): these run when
    // bound, otherwise the pointer-up bindings do.
    std::vector<Binding> onPointerCancel;
    void AddClick(Binding b) { onClick.push_back(std::move(b)); }
    void AddPointerDown(Binding b) { onPointerDown.push_back(std::move(b)); }
    void AddPointerUp(Binding b) { onPointerUp.push_back(std::move(b)); }
    void AddPointerCancel(Binding b) { onPointerCancel.push_back(std::move(b)); }

    bool IsPressed() const { return pressCount_ > 0; }

    // Called by input routing.
    void PointerDown();
    void PointerUp();
    void PointerCancel();
    void Click();

  protected:
    void Created() override;
    void LateEveryFrame() override;
    void Deactivated() override;

  private:
    void Fire(const std::vector<Binding>& bindings);
    int pressCount_ = 0;
};
