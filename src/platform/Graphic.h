// A component that draws inside its object's rectangle and may take pointer input.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Renderer;

class Graphic : public Component {
  public:
    Colour colour = Colour::White();
    bool raycastTarget = true;  // whether presses stop at this element

    // Draws with localToScreen mapping this element's local space (origin at its pivot) to
    // screen pixels; tint multiplies colour (a button's state).
    virtual void Draw(Renderer& renderer, const Affine& localToScreen) const = 0;
    // Whether drawing with localToScreen paints every pixel of a screen of the given size
    // with an opaque colour, so that nothing drawn before it can show. False when unsure.
    virtual bool HidesScreen(const Affine& localToScreen, Vec2 screenSize) const {
        (void)localToScreen, (void)screenSize;
        return false;
    }
    // Extra tint applied by a button in its pressed or disabled state.
    Colour stateTint = Colour::White();
};
